#pragma once
// Reading and writing the files the user picks in the file dialogs, whatever
// they turn out to be: an ordinary file, a hard link, someone else's file, a
// device, a named pipe. Neither ever blocks on a pipe or device with no one at
// the other end. Failures throw PlatformError with the platform's messages.

#include <QString>
#include <string_view>

namespace userfile {

// Makes bytes the whole content of the file name, creating it when missing.
// An ordinary file is locked against other Saves and Loads throughout. An
// ordinary file of the user's own, with no other name, in a folder the user
// can write to, is replaced only once the new content is complete and on the
// disk, so a failed write keeps the old file; the new file has the old one's
// group, access control list and extended attributes, is the user's alone
// until the content is in, then gets the old mode exactly, and the folder is
// flushed once it holds the new file. Anything else is written into in place
// (platform/RewriteInPlace.h), so that it stays what it is, with a copy of
// the old text beside it on the disk until the new text is, and a failed
// write puts the old bytes back. A symbolic link leads to its target, whose
// kind decides. A file-size limit or a pipe that nobody reads makes a write
// fail, never ends the program.
// Throws "Cannot create file <name>" when the file cannot be opened for
// writing, its owner (the user) made it read-only, it may be neither replaced
// nor truncated (append-only, immutable), or another program goes on writing
// it for more than about a second (nothing is written then); "Stream write
// error" when writing fails (the old content is kept); "Cannot write file
// <name>; its old content could not be restored." or "...; its old content is
// kept in <copy>." when a failed write in place could not be undone; "File
// <name> holds the new text, but its folder could not be flushed to the
// disk."; and "File <name> was left half-written by a Save that was cut off;
// its old content is back." when it finds that, and writes nothing.
void save(const QString& name, std::string_view bytes);

// A file opened for reading that never waits: a pipe or device with nothing
// to read ends at once, as an empty file does. An ordinary file is held under
// a shared lock, so that a Save in place is never read half-written.
class Reader {
public:
    // Throws "Cannot open file <name>" when it cannot be opened for reading,
    // or another program goes on writing it for more than about a second;
    // "File <name> was left half-written by a Save that was cut off; its old
    // content is back." when it finds that.
    explicit Reader(const QString& name);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Fills buffer with up to size bytes and returns how many; 0 at the end of
    // the file or when nothing more is there to read now. Throws "Cannot open
    // file <name>" when reading fails.
    std::size_t read(char* buffer, std::size_t size);

private:
    QString name_;
    int fd_ = -1;
};

}  // namespace userfile
