#pragma once
// Replacing a user's file whole: the new content goes into a new file beside
// it, which takes the old one's place only once complete.

#include <QString>
#include <string_view>

#include "platform/PosixHiddenNames.h"
#include "platform/PosixLockedFile.h"

namespace userfile {

// Replaces the file at place (no symbolic link in it), which old found there
// (an ordinary file locked for writing, held through the rename, or no
// file), with one holding bytes, or creates it; name is the user's name for
// it. The new file gets the old one's group, access control list (none when
// it had none) and extended attributes before a byte of the new content goes
// in, and is readable by the user alone until the content is in; then it
// gets the old mode exactly, set-id bits included, and takes the old one's
// place, and the folder is flushed to the disk.
// False when replacing would not leave the file as it was (a device, a
// second name, another user's file, an append-only or immutable file or
// folder, a group or attribute the new file cannot be given) or cannot be
// done (a folder the user cannot write to, a file mounted onto another, a
// rename or link the file system refuses): nothing has changed then, and
// the file is to be written in place.
// Throws "Stream write error" when writing the new content fails, or the
// rename fails otherwise (an I/O error): the old file stays as it was; "File
// <name> holds the new text, but its folder could not be flushed to the
// disk." when the folder's flush fails after the rename. A leftover of a
// Save that was killed is removed.
bool replaceWhole(const QString& name, const Place& place, const LockedFile& old, std::string_view bytes);

}  // namespace userfile
