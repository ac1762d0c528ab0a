#pragma once
// A new file beside a user's file while its content goes in: the new text
// that is to take the file's place, or the copy of the old text kept while
// the file is written in place. It gets its final name only once complete.

#include <sys/types.h>

#include <QByteArray>

#include "platform/PosixHiddenNames.h"

namespace userfile {

// Unnamed where the file system allows it, so that a killed program leaves
// nothing; else under a new-text name beside the file (PosixHiddenNames.h),
// locked while in use so that no other Save takes it for a leftover.
// Removed unless moved to its final name.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates it beside the file at place with mode (less the umask); 0, or
    // the error with which that failed.
    int create(const Place& place, mode_t mode);
    int fd() const { return fd_; }
    // Gives it the name path in place's folder, in one step (a rename), in
    // place of any file there; 0, or the error with which that failed.
    int moveTo(const Place& place, const QByteArray& path);

private:
    // An unnamed file gets a name just before the rename: a program killed
    // between the two leaves it, for the next Save to remove. 0, or the
    // error with which that failed.
    int nameIt(const Place& place);

    int fd_ = -1;
    QByteArray named_;
    bool placed_ = false;
};

// Removes the leftovers of earlier Saves of this file that were killed
// before their new file got its final name: only new-text names for this
// file, only ordinary files of the user's own with one name, and only while
// no running Save holds them.
void removeLeftovers(const Place& place);

}  // namespace userfile
