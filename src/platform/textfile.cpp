#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves undefined
// map to the C1 control of the same value, so every byte has a character.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when the table has none.
int byteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

const QByteArray kBom("\xEF\xBB\xBF", 3);

QByteArray breakBytes(LineBreakStyle s)
{
    switch (s) {
    case LineBreakStyle::Lf: return QByteArrayLiteral("\n");
    case LineBreakStyle::Cr: return QByteArrayLiteral("\r");
    case LineBreakStyle::CrLf: break;
    }
    return QByteArrayLiteral("\r\n");
}

struct BreakCounts
{
    qsizetype crlf = 0, lf = 0, cr = 0;
};

// Counts the three styles of line break, from one search for each break
// character (a text's lines are tens of bytes long: each search is short).
BreakCounts countBreaks(QByteArrayView b)
{
    BreakCounts n;
    const char *data = b.data();
    const qsizetype size = b.size();
    if (size == 0)
        return n;   // (an empty view may have no data at all)
    qsizetype crs = 0;
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\n', data + size - p)));
         ++p) {
        if (p > data && p[-1] == '\r')
            ++n.crlf;
        else
            ++n.lf;
    }
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, '\r', data + size - p)));
         ++p)
        ++crs;
    n.cr = crs - n.crlf;
    return n;
}

// The most used style wins (CR LF on a tie or none).
TextFormat breakFormat(const BreakCounts &n)
{
    TextFormat f;
    if (n.lf > n.crlf && n.lf >= n.cr)
        f.lineBreak = LineBreakStyle::Lf;
    else if (n.cr > n.crlf && n.cr > n.lf)
        f.lineBreak = LineBreakStyle::Cr;
    f.mixedBreaks = (n.crlf > 0) + (n.lf > 0) + (n.cr > 0) > 1;
    return f;
}

bool isAscii(QByteArrayView b)
{
    // Eight bytes at a time: any high bit set is a byte of 0x80 or more.
    const char *p = b.data();
    qsizetype n = b.size();
    for (; n >= 8; p += 8, n -= 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ULL)
            return false;
    }
    for (; n > 0; ++p, --n)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

// Decodes b as UTF-8 when it is valid UTF-8 that encodes back to the very
// same bytes (no overlong forms, no encoded surrogates), so that a save of
// the unchanged text writes the file as it was.
bool decodeUtf8Exactly(QByteArrayView b, QString &text)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = dec.decode(b);
    if (dec.hasError() || QByteArrayView(t.toUtf8()) != b)
        return false;
    text = std::move(t);
    return true;
}

// Any line break becomes CR LF. A text whose breaks are all CR LF already is
// handed back as it is (shared, not copied); otherwise the stretches between
// breaks are copied whole.
QString toCrLf(const QString &t)
{
    const QChar *p = t.constData();
    const qsizetype n = t.size();
    auto isLoneBreak = [&](qsizetype i) {
        return (p[i] == QLatin1Char('\r') && !(i + 1 < n && p[i + 1] == QLatin1Char('\n')))
               || (p[i] == QLatin1Char('\n') && !(i > 0 && p[i - 1] == QLatin1Char('\r')));
    };
    qsizetype i = 0;
    while (i < n && !isLoneBreak(i))
        ++i;
    if (i == n)
        return t;
    QString out;
    out.reserve(n + n / 32);
    qsizetype from = 0;
    for (; i < n; ++i) {
        if (!isLoneBreak(i))
            continue;
        out.append(p + from, i - from);
        out += QLatin1String("\r\n");
        from = i + 1;
    }
    out.append(p + from, n - from);
    return out;
}
// Why a file of this mode is not read: it is no regular file.
QString notRegular(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a regular file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a FIFO (named pipe), not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a regular file");
    return QStringLiteral("it is not a regular file");
}
} // namespace

QString DecodeWindows1252(const QByteArray &bytes)
{
    // Latin-1 is Windows-1252 but for 0x80-0x9F: decode as Latin-1 (fast)
    // and put those few characters right afterwards.
    QString s = QString::fromLatin1(bytes);
    if (isAscii(bytes))
        return s;
    QChar *d = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            d[i] = QChar(kHigh[b - 0x80]);
    }
    return s;
}

QByteArray EncodeWindows1252(const QString &text, QString *unencodable)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int b = byteFor(c);
        if (b >= 0) {
            out += char(b);
            continue;
        }
        // One "?" per character; a surrogate pair is one character.
        QString ch(text.at(i));
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ch += text.at(++i);
        out += '?';
        if (unencodable && !unencodable->contains(ch))
            *unencodable += ch;
    }
    return out;
}

TextReadResult DecodeTextFile(const QByteArray &bytes)
{
    TextReadResult r;
    r.bytes = bytes;
    if (bytes.contains('\0')) {
        r.error = QStringLiteral("it is not a text file (it contains NUL bytes)");
        return r;
    }
    const BreakCounts breaks = countBreaks(bytes);
    r.format = breakFormat(breaks);
    const bool ascii = isAscii(bytes);
    QString text;
    if (bytes.startsWith(kBom) && decodeUtf8Exactly(QByteArrayView(bytes).sliced(3), text)) {
        r.format.encoding = TextEncoding::Utf8Bom;
    } else if (!ascii && decodeUtf8Exactly(bytes, text)) {
        r.format.encoding = TextEncoding::Utf8;
    } else {
        // Not UTF-8: the byte-exact reading keeps every byte.
        text = ascii ? QString::fromLatin1(bytes) : DecodeWindows1252(bytes);
        r.format.encoding = TextEncoding::Windows1252;
    }
    // Only lone CRs or LFs need the text copied to CR LF.
    r.text = breaks.lf == 0 && breaks.cr == 0 ? text : toCrLf(text);
    r.ok = true;
    return r;
}

TextReadResult ReadTextFile(const QString &path)
{
    // Only a regular file is read. A folder, a FIFO or a device is refused
    // before anything opens it: opening a FIFO waits for a writer, and
    // reading a device may never end.
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        TextReadResult r;
        r.error = notRegular(st.st_mode);
        return r;
    }
    // Opened without waiting and looked at again, in case another kind of
    // file has taken the name since.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        TextReadResult r;
        r.error = QString::fromStdString(std::generic_category().message(errno));
        return r;
    }
    if (::fstat(fd, &st) != 0)
        st.st_mode = 0;
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        TextReadResult r;
        r.error = notRegular(st.st_mode);
        return r;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        TextReadResult r;
        r.error = f.errorString();
        return r;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        TextReadResult r;
        r.error = f.errorString();
        return r;
    }
    TextReadResult r = DecodeTextFile(bytes);
    r.stamp = StampOpenFile(f.handle());
    return r;
}

QByteArray EncodeTextFile(const QString &text, const TextFormat &format, QString *unencodable)
{
    const QString crlf = toCrLf(text);
    QByteArray body;
    if (format.encoding != TextEncoding::Windows1252) {
        body = crlf.toUtf8();
        if (format.encoding == TextEncoding::Utf8Bom)
            body.prepend(kBom);
        // Lone surrogates cannot be written as UTF-8.
        if (unencodable) {
            for (qsizetype i = 0; i < crlf.size(); ++i) {
                const QChar c = crlf.at(i);
                if (c.isHighSurrogate() && i + 1 < crlf.size() && crlf.at(i + 1).isLowSurrogate()) {
                    ++i;
                } else if (c.isSurrogate() && !unencodable->contains(c)) {
                    *unencodable += c;
                }
            }
        }
    } else {
        body = EncodeWindows1252(crlf, unencodable);
    }
    if (format.lineBreak == LineBreakStyle::CrLf)
        return body;
    // The text holds CR LF only now, so each pair is one break.
    body.replace(QByteArrayLiteral("\r\n"), breakBytes(format.lineBreak));
    return body;
}

} // namespace platform
