// Save and Load: the board's labels to and from the layout file that the user
// chooses. The format is the layout file module's; the file system's ways are
// the platform's. The board only walks its labels and applies what was read.

#include <vector>

#include "board/LayoutFile.h"
#include "board/TBoard.h"
#include "platform/Cp1252.h"
#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/TLabel.h"
#include "platform/UserFile.h"

void TBoard::Button2Click()
{
    const std::optional<QString> name = dialogs().saveFileName(this, saveFileName_);
    if (!name) return;
    saveFileName_ = *name;
    beforeLayoutFile();

    std::vector<layoutfile::LabelLine> lines;
    lines.reserve(static_cast<std::size_t>(labels_.size()));
    for (const TLabel* label : std::as_const(labels_))
        lines.push_back({label->Top(), label->Left(), cp1252::encode(label->Caption())});
    userfile::save(*name, layoutfile::writeLines(lines));
}

void TBoard::Button3Click()
{
    const std::optional<QString> name = dialogs().openFileName(this, openFileName_);
    if (!name) return;
    openFileName_ = *name;
    beforeLayoutFile();

    // The file is read, as far as the labels use it, before any label
    // changes: a file that cannot be read leaves them all as they were.
    layoutfile::ReadResult read;
    {
        userfile::Reader file(*name);
        read = layoutfile::readLabels([&file](char* buffer, std::size_t size) { return file.read(buffer, size); },
                                      static_cast<std::size_t>(labels_.size()));
    }

    // Each value takes effect as it is set; a failure keeps what was loaded.
    qsizetype index = 0;
    for (const layoutfile::LabelLine& line : read.labels) {
        TLabel* label = labels_[index++];
        label->setTop(line.top);
        label->setLeft(line.left);
        label->setCaption(cp1252::decode(line.caption));
    }
    if (read.failedTop) labels_[index]->setTop(*read.failedTop);
    if (read.failure) throw PlatformError(cp1252::decode(read.failure->message));
}
