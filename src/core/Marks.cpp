/*
 * Translates keys into mark texts, and mark texts into spoken words.
 */
#include "core/Marks.h"

#include "core/KeyCodes.h"

namespace marks {

QString ofKey(quint16 key)
{
    if (key == vk::X) return Yes;
    if (key == vk::Slash) return No;
    return {};
}

QString spoken(const QString& cellText)
{
    if (cellText == Yes) return QStringLiteral("yes");
    // Compared before trimming, because the no mark starts with a blank.
    if (cellText == No) return QStringLiteral("no");
    return cellText.trimmed();
}

}  // namespace marks
