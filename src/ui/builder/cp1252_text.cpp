#include "ui/builder/cp1252_text.h"

#include <QLineEdit>
#include <QToolTip>

namespace cb {

namespace {

// Bytes 0x80..0x9F; 0 where Windows-1252 defines no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `c`, or -1.
int ByteOf(char16_t c)
{
    if (c == 0)
        return -1; // the files end strings at a zero byte
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString FromCp1252(const std::string& bytes)
{
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t c = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
        s.append(QChar(c == 0 ? 0xFFFD : c));
    }
    return s;
}

std::optional<std::string> ToCp1252(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const int b = ByteOf(ch.unicode());
        if (b < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ToCp1252Lossless(const QString& text)
{
    std::string out;
    for (const QChar ch : text) {
        const int b = ByteOf(ch.unicode());
        if (b >= 0)
            out.push_back(static_cast<char>(b));
    }
    return out;
}

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const
{
    for (const QChar ch : input) {
        if (ByteOf(ch.unicode()) < 0) {
            emit refused(QString(ch));
            return Invalid;
        }
    }
    return Acceptable;
}

void RestrictToCp1252(QLineEdit* edit)
{
    auto* v = new Cp1252Validator(edit);
    edit->setValidator(v);
    QObject::connect(v, &Cp1252Validator::refused, edit, [edit](const QString& c) {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                           QObject::tr("\"%1\" cannot be stored in a battle file.").arg(c), edit);
    });
}

} // namespace cb
