#pragma once
// Writing a user's file in place, so that it stays what it is: a device stays
// a device, a second name sees the new text, another user's file keeps its
// owner, a file mounted onto another is written through.

#include <QString>
#include <string_view>

namespace userfile {

// Makes bytes the content of the file name, creating it when missing. An
// ordinary file is locked against other writers and readers, its old bytes
// are kept and its new length reserved first; whatever fails after that
// puts the old bytes back, so a failed write leaves the old content.
// Throws "Cannot create file <name>" when nothing could be written: the file
// cannot be opened for reading and writing (or, not being an ordinary file,
// for writing), another program holds its lock for more than about a second,
// or it is larger than any layout file (256 MiB) so that its old bytes cannot
// be kept; "Stream write error" when writing failed and the old content is
// back; "Cannot write file <name>; its old content could not be restored."
// when even that failed.
void rewriteInPlace(const QString& name, std::string_view bytes);

}  // namespace userfile
