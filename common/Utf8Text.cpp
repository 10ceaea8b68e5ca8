#include "Utf8Text.h"

namespace {

// The length of the valid UTF-8 sequence starting at i, or 0 when there is none
// (overlong forms, surrogates and values above U+10FFFF are not valid).
int SequenceLength(const QByteArray& b, int i)
{
    const auto at = [&](int k) { return static_cast<unsigned char>(b[k]); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return 1;
    int n = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > b.size())
        return 0;
    if (at(i + 1) < lo || at(i + 1) > hi)
        return 0;
    for (int k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

} // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size();) {
        const int n = SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

QString EscapeInvalidUtf8(const QByteArray& bytes)
{
    QString text;
    for (int i = 0; i < bytes.size();) {
        const int n = SequenceLength(bytes, i);
        if (n == 0) {
            text += QString::asprintf("\\x%02X", static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        }
    }
    return text;
}

QString NotUtf8Message(const QByteArray& bytes)
{
    return QStringLiteral("The name is not valid UTF-8: %1").arg(EscapeInvalidUtf8(bytes));
}
