#pragma once
// The hidden names, beside a user's file, of what a Save keeps there for a
// moment: the new text until it takes the file's place, and a copy of the old
// text while the file is written in place. Both start with the file's tag:
// its own name, or, where that would not fit the folder, 16 hexadecimal
// digits of a hash of it, so that a name of any length has both.

#include <QByteArray>
#include <QString>

namespace userfile {

// A file's folder and its name in it, as the system spells them.
struct Place {
    QByteArray folder;
    QByteArray file;
    QByteArray path() const { return folder + '/' + file; }
    QByteArray beside(const QByteArray& entry) const { return folder + '/' + entry; }
};

// The place of path (absolute, no symbolic link in it).
Place placeOf(const QString& path);

// A new name for the new text: ".<tag>.logigram-" and six letters or digits.
QByteArray newTextName(const Place& place);

// Whether entry is a name that newTextName gives for this file.
bool isNewTextNameOf(const QByteArray& entry, const Place& place);

// Where the copy of the old text stands: ".<tag>.logigram-old" beside it.
QByteArray oldTextPath(const Place& place);

}  // namespace userfile
