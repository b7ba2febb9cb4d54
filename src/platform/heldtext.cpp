#include "platform/heldtext.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr char16_t kBreak = 0x2029;   // the document's own line separator

// Turns the text's line breaks into one U+2029 each, where the document
// itself breaks a text put into it: CR LF, CR, LF, U+2029 and the two frame
// marks. Works in place (the text only shrinks). lineEnded(n) is called at
// each break with the length written before it.
template <typename LineEnded>
void ownBreaksInPlace(QString &text, LineEnded lineEnded)
{
    char16_t *const o = reinterpret_cast<char16_t *>(text.data());
    const char16_t *in = o;
    const char16_t *const end = o + text.size();
    qsizetype n = 0;
    for (; in < end; ++in) {
#if defined(__SSE2__)
        // Eight characters at a time up to the next one that may be a break
        // (each is CR or below, or above U+2028): a long file's text goes at
        // memory speed.
        const __m128i cr = _mm_set1_epi16(0x0D), lineSep = _mm_set1_epi16(0x2028);
        const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi16(-1);
        while (end - in >= 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
            const __m128i atMostCr = _mm_cmpeq_epi16(_mm_subs_epu16(v, cr), zero);
            const __m128i aboveLineSep =
                _mm_xor_si128(_mm_cmpeq_epi16(_mm_subs_epu16(v, lineSep), zero), ones);
            const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(atMostCr, aboveLineSep)));
            if (mask == 0) {
                // (The output is never ahead of the input: this overwrites
                // only characters already read.)
                _mm_storeu_si128(reinterpret_cast<__m128i *>(o + n), v);
                in += 8;
                n += 8;
                continue;
            }
            const int plain = std::countr_zero(mask) / 2;
            std::copy(in, in + plain, o + n);
            in += plain;
            n += plain;
            break;
        }
        if (in == end)
            break;
#endif
        char16_t c = *in;
        if (c > u'\r' && c < kBreak) {   // nearly every character
            o[n++] = c;
            continue;
        }
        if (c == u'\r' && in + 1 < end && in[1] == u'\n')
            c = *++in;
        if (c == u'\n' || c == u'\r' || c == kBreak || c == 0xFDD0 || c == 0xFDD1) {
            lineEnded(n);
            c = kBreak;
        }
        o[n++] = c;
    }
    text.truncate(n);
}

// Turns every line break into one U+2029, as the document stores them.
QString withOwnBreaks(QString text)
{
    ownBreaksInPlace(text, [](qsizetype) {});
    return text;
}

} // namespace

// ---- holding ------------------------------------------------------------------

void HeldText::hold(QString text, std::vector<int> &lengths)
{
    m_held = true;
    m_starts.clear();
    // Room for the lines at once (data lines are rarely shorter than 24
    // characters; pages never touched cost nothing).
    const size_t expected = size_t(text.size() / 24 + 64);
    m_starts.reserve(expected);
    lengths.clear();
    lengths.reserve(expected);
    readText(std::move(text), lengths);
}

QString HeldText::take()
{
    QString text = std::exchange(m_text, QString());
    drop();
    return text;
}

void HeldText::drop()
{
    m_held = false;
    m_text = QString();
    std::vector<long>().swap(m_starts);
}

// Makes the held text and its lines in one pass over the text.
void HeldText::readText(QString text, std::vector<int> &lengths)
{
    qsizetype lineStart = 0;
    long start = 0;
    auto lineEnded = [&](qsizetype lineEnd) {
        lengths.push_back(int(lineEnd - lineStart));
        m_starts.push_back(start);
        start += long(lineEnd - lineStart) + 2;
        lineStart = lineEnd + 1;
    };
    ownBreaksInPlace(text, lineEnded);
    lineEnded(text.size());
    m_text = std::move(text);
}

// The held lines from `fromLine` on, read again from the held text (the
// index still has the lines before it).
void HeldText::readLines(long fromLine, std::vector<int> &lengths)
{
    m_starts.resize(size_t(fromLine));
    long start = 0;
    if (fromLine > 0)
        start = m_starts[size_t(fromLine - 1)] + m_index.length(fromLine - 1) + 2;
    const char16_t *const text = reinterpret_cast<const char16_t *>(m_text.constData());
    const char16_t *const end = text + m_text.size();
    for (const char16_t *at = text + (start - fromLine);;) {
        const char16_t *const stop = std::find(at, end, kBreak);
        lengths.push_back(int(stop - at));
        m_starts.push_back(start);
        if (stop == end)
            break;
        start += (stop - at) + 2;
        at = stop + 1;
    }
}

// ---- positions and reads ----------------------------------------------------------

// The document position a CR LF position will have (as the store's ToDocPos
// maps it in the document).
int HeldText::docPos(long pos) const
{
    long line, start;
    if (pos <= 0 || !findLine(pos, line, start))
        return 0;
    const long length = m_index.length(line), base = start - line;
    if (pos - start <= length)
        return int(base + pos - start);
    return int(line + 1 < m_index.count() ? base + length + 1 : base + length);
}

// The line that document position docPos will be in.
long HeldText::lineOfDocPos(int docPos) const
{
    long lo = 0, hi = long(m_starts.size()) - 1;
    while (lo < hi) {
        const long mid = (lo + hi + 1) / 2;
        if (m_starts[size_t(mid)] - mid <= docPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

bool HeldText::findLine(long pos, long &line, long &start) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), pos);
    if (it == m_starts.begin())
        return false;
    line = long(it - m_starts.begin()) - 1;
    start = *(it - 1);
    return true;
}

QString HeldText::text() const
{
    QString raw = m_text;
    raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return raw;
}

long HeldText::find(const QString &what, long from) const
{
    const qsizetype at = m_text.indexOf(what, docPos(from), Qt::CaseInsensitive);
    return at < 0 ? -1 : long(at) + lineOfDocPos(int(at));
}

// ---- edits --------------------------------------------------------------------------

void HeldText::replace(long s, long e, const QString &text, long &caret, std::vector<int> &lengths)
{
    const int a = docPos(s), b = docPos(e);
    const long first = lineOfDocPos(a);
    const QString t = withOwnBreaks(text);
    m_text.replace(a, b - a, t);
    readLines(first, lengths);
    const int at = a + int(t.size());
    caret = at + lineOfDocPos(at);
}

void HeldText::overwrite(long line, int col, const QString &text)
{
    std::copy_n(text.constData(), text.size(), m_text.data() + (m_starts[size_t(line)] - line) + col);
}

} // namespace platform
