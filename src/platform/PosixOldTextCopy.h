#pragma once
// The copy of a file's old text that stands beside it, on the disk, while
// the file is written in place: a Save cut off half-way (the program killed,
// the power gone) leaves it, and the next Save or Load of the file puts the
// old text back from it.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "platform/PosixHiddenNames.h"

namespace userfile {

// The largest file whose old text is kept while it is written over.
constexpr off_t kKeptMost = off_t{256} << 20;

class OldTextCopy {
public:
    // Puts a complete copy of old beside the file at place, readable by the
    // user alone, and flushes it and the folder to the disk. Puts none where
    // the folder takes no new file of the user's, or could not have it
    // removed again (append-only, immutable): kept() is false then. Throws
    // "Stream write error" when the copy cannot be written whole (none is
    // left), "Cannot create file <name>" when something else stands under
    // its name, such as another user's copy.
    OldTextCopy(const Place& place, std::string_view old, const QString& name);
    // A copy not removed stays: the file may not hold the old text.
    ~OldTextCopy() = default;
    OldTextCopy(const OldTextCopy&) = delete;
    OldTextCopy& operator=(const OldTextCopy&) = delete;

    bool kept() const { return kept_; }
    const QByteArray& path() const { return path_; }
    // Removes it, once the file holds its new text or its old one again, on
    // the disk; false when it cannot be removed (it stays then).
    bool remove();

private:
    QByteArray path_;
    bool kept_ = false;
};

// What a Save or Load found beside a file.
enum class Recovery {
    None,      // no copy: the file is whole
    Intact,    // a copy of the text the file holds: removed
    Restored,  // a copy of another text: the file holds it again
    Failed,    // a copy that could not be read, written back or removed
    NotOurs,   // something else under the copy's name, another user's copy
};

// Whether anything stands under the copy's name beside the file.
bool oldTextCopyBeside(const Place& place);

// Looks beside the file open as fd, locked for writing, for a copy of the
// user's own that a cut-off Save left, and puts its text back into the file
// when the file holds another.
Recovery recoverOldText(int fd, const Place& place);

// The same where the file is gone: the user's own copy takes its name.
Recovery recoverMissingFile(const Place& place);

}  // namespace userfile
