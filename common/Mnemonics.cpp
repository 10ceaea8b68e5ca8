#include "Mnemonics.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// The caption's characters that may serve, word starts first, each once.
QList<int> Candidates(const QString& caption)
{
    QList<int> order;
    QString seen;
    for (bool wordStarts : {true, false})
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i).toLower();
            const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
            if (wordStart != wordStarts || !(c.isLetterOrNumber() && c.unicode() < 128) || seen.contains(c))
                continue;
            seen += c;
            order << i;
        }
    return order;
}

// One step of a bipartite matching: the caption takes a free character, or one whose
// holder can move on to another (Kuhn's augmenting path), so as many captions as
// possible get one.
bool Match(int index, const QStringList& captions, const QList<QList<int>>& candidates, QList<int>& positions,
           QHash<QChar, int>& holder, QSet<QChar>& visited)
{
    // A free character first; only then one whose holder can move on.
    for (int pos : candidates[index]) {
        const QChar c = captions[index].at(pos).toLower();
        if (!holder.contains(c)) {
            holder.insert(c, index);
            positions[index] = pos;
            return true;
        }
    }
    for (int pos : candidates[index]) {
        const QChar c = captions[index].at(pos).toLower();
        const int other = holder.value(c);
        if (other < 0 || visited.contains(c))
            continue; // taken before the page, or already on this path
        visited.insert(c);
        if (Match(other, captions, candidates, positions, holder, visited)) {
            holder.insert(c, index);
            positions[index] = pos;
            return true;
        }
    }
    return false;
}

} // namespace

QList<int> MnemonicPositions(const QStringList& captions, const QString& taken, int optionalFrom)
{
    if (optionalFrom < 0)
        optionalFrom = captions.size();
    QList<QList<int>> candidates;
    for (const QString& caption : captions)
        candidates << Candidates(caption);
    QList<int> order(captions.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::make_pair(a >= optionalFrom, candidates[a].size()) <
               std::make_pair(b >= optionalFrom, candidates[b].size());
    });
    QHash<QChar, int> holder;
    for (QChar c : taken)
        holder.insert(c.toLower(), -2);
    QList<int> positions(captions.size(), -1);
    for (int index : order) {
        QSet<QChar> visited;
        Match(index, captions, candidates, positions, holder, visited);
    }
    return positions;
}

QString WithMnemonic(const QString& caption, int position)
{
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (i == position)
            shown += QLatin1Char('&');
        shown += caption.at(i);
        if (caption.at(i) == QLatin1Char('&'))
            shown += QLatin1Char('&');
    }
    return shown;
}

QChar MnemonicOf(const QString& shownCaption)
{
    for (int i = 0; i + 1 < shownCaption.size(); ++i) {
        if (shownCaption.at(i) != QLatin1Char('&'))
            continue;
        if (shownCaption.at(i + 1) != QLatin1Char('&'))
            return shownCaption.at(i + 1).toLower();
        ++i; // a doubled '&' is the character itself
    }
    return {};
}
