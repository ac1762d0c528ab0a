/*
 * Works out hidden names from a file's folder and name without creating anything. The tag depends
 * only on the name and the folder's length limit, so a later run derives the same names and finds
 * what an earlier one left; changing the tag's form would orphan those files.
 */
#include "platform/PosixHiddenNames.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>

namespace userfile {

namespace {

constexpr char kNewTextTag[] = ".logigram-";
constexpr int kNewTextRandom = 6;
constexpr char kOldTextTag[] = ".logigram-old";
constexpr int kHashDigits = 16;

// FNV-1a: the tag of a long name only has to tell it from the folder's other
// names, not to keep a secret.
QByteArray hashOf(const QByteArray& file)
{
    quint64 hash = 14695981039346656037ull;
    for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return QByteArray::number(hash, 16).rightJustified(kHashDigits, '0');
}

QByteArray tagOf(const Place& place)
{
    long longest = ::pathconf(place.folder.constData(), _PC_NAME_MAX);
    if (longest <= 0) longest = 255;
    // Counted in bytes: the dot, the name, 10 for the tag text and 6 random. With a limit of 255,
    // a name of 238 bytes stands as it is and one of 239 is hashed. The old-text ending is 13
    // bytes, under these 16, so one check serves both.
    const qsizetype longestHidden = 1 + place.file.size() + qsizetype(sizeof kNewTextTag - 1) + kNewTextRandom;
    return longestHidden <= longest ? place.file : hashOf(place.file);
}

QByteArray newTextPrefix(const Place& place)
{
    return '.' + tagOf(place) + kNewTextTag;
}

}  // namespace

Place placeOf(const QString& path)
{
    const QFileInfo info(path);
    return {QFile::encodeName(info.absolutePath()), QFile::encodeName(info.fileName())};
}

QByteArray newTextName(const Place& place)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = newTextPrefix(place);
    for (int i = 0; i < kNewTextRandom; ++i)
        name += kAlphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kAlphabet - 1))];
    return name;
}

bool isNewTextNameOf(const QByteArray& entry, const Place& place)
{
    const QByteArray prefix = newTextPrefix(place);
    // The exact length also keeps the old-text copy out: it shares this prefix, but "old" is three
    // characters, not six.
    if (entry.size() != prefix.size() + kNewTextRandom || !entry.startsWith(prefix)) return false;
    return std::all_of(entry.begin() + prefix.size(), entry.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

QByteArray oldTextPath(const Place& place)
{
    return place.beside('.' + tagOf(place) + kOldTextTag);
}

}  // namespace userfile
