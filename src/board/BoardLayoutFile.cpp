/*
 * Moves label places and captions between a board and its layout file, matching lines to labels by
 * position in the list, so saving and loading need the labels in the same order.
 */
#include "board/BoardLayoutFile.h"

#include <vector>

#include "core/Cp1252.h"
#include "core/LayoutFile.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"
#include "platform/UserFile.h"

namespace boardlayout {

void saveLabels(const QString& fileName, const QList<TLabel*>& labels)
{
    std::vector<layoutfile::LabelLine> lines;
    lines.reserve(static_cast<std::size_t>(labels.size()));
    for (const TLabel* label : labels) lines.push_back({label->Top(), label->Left(), cp1252::encode(label->Caption())});
    userfile::save(fileName, layoutfile::writeLines(lines));
}

void loadLabels(const QString& fileName, const QList<TLabel*>& labels)
{
    layoutfile::ReadResult read;
    {
        // The inner scope destroys the reader before any label is touched.
        userfile::Reader file(fileName);
        read = layoutfile::readLabels([&file](char* buffer, std::size_t size) { return file.read(buffer, size); },
                                      static_cast<std::size_t>(labels.size()));
    }

    qsizetype index = 0;
    for (const layoutfile::LabelLine& line : read.labels) {
        TLabel* label = labels[index++];
        label->setTop(line.top);
        label->setLeft(line.left);
        label->setCaption(cp1252::decode(line.caption));
    }
    // With three lines read, index is 3 here, so labels[3] takes a top alone, keeping its left and
    // caption, before any error is thrown.
    if (read.failedTop) labels[index]->setTop(*read.failedTop);
    if (read.failure) throw PlatformError(cp1252::decode(read.failure->message));
}

}  // namespace boardlayout
