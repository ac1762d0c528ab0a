#pragma once
// Replacing a user's file whole: the new content goes into a new file beside
// it, which takes the old one's place only once complete.

#include <QString>
#include <string_view>

namespace userfile {

// Replaces the file at path (no symbolic link in it) with one holding bytes,
// or creates it. The new file gets the old one's group, mode, access control
// list (none when it had none) and extended attributes before a byte of the
// new content goes in, and it is readable by the user alone until then;
// once it stands in the old one's place, the folder is flushed to the disk.
// False when replacing would not leave the file as it was (a device, a
// second name, another user's file, an append-only or immutable file or
// folder, a group or attribute the new file cannot be given) or cannot be
// done (a folder the user cannot write to, a file mounted onto another):
// nothing has changed then, and the file is to be written in place.
// Throws "Stream write error" when writing the new content fails: the old
// file stays as it was. A leftover of a Save that was killed is removed.
bool replaceWhole(const QString& path, std::string_view bytes);

}  // namespace userfile
