#pragma once
// Writing a user's file in place, so that it stays what it is: a device stays
// a device, a second name sees the new text, another user's file keeps its
// owner, a file mounted onto another is written through.

#include <QString>
#include <string_view>

#include "platform/PosixHiddenNames.h"
#include "platform/PosixLockedFile.h"

namespace userfile {

// Makes bytes the content of the file at place, which file found there (an
// ordinary file locked for writing, no file, or no ordinary file); name is
// the user's name for it. An ordinary file's old text is read, and a
// complete copy of it put beside the file on the disk (platform/
// PosixOldTextCopy.h) before the first old byte is written over; its new
// length is reserved first; whatever fails after that puts the old bytes
// back, and the copy is removed once the file holds the new text, or the old
// one again, on the disk. Throws "Cannot create file <name>" when nothing
// could be written: the file cannot be created, or is larger than any layout
// file (256 MiB) or unreadable so that its old text cannot be kept, or
// another's copy stands where the copy goes; "Stream write error" when
// writing failed and the old text is back (or the copy could not be
// written); "Cannot write file <name>; its old content is kept in <copy>."
// or, where the folder takes no copy, "Cannot write file <name>; its old
// content could not be restored." when even putting it back failed; "File
// <name> holds the new text, but its folder could not be flushed to the
// disk." when the copy's removal could not be flushed.
void rewriteInPlace(const QString& name, const Place& place, LockedFile& file, std::string_view bytes);

}  // namespace userfile
