#include "ui/builder/cp1252_text.h"

#include "game/text_1252.h"

#include <QLineEdit>
#include <QToolTip>

namespace cb {

// The text itself is turned by the game's one Windows-1252 codec.

QString FromCp1252(const std::string& bytes) { return QString::fromStdString(Cp1252ToUtf8(bytes)); }

std::optional<std::string> ToCp1252(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t c : text.toUcs4()) {
        const int b = Cp1252ByteOf(c);
        if (b < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string ToCp1252Lossless(const QString& text)
{
    std::string out;
    for (const char32_t c : text.toUcs4()) {
        const int b = Cp1252ByteOf(c);
        if (b >= 0)
            out.push_back(static_cast<char>(b));
    }
    return out;
}

QValidator::State Cp1252Validator::validate(QString& input, int& /*pos*/) const
{
    // Whole characters, so that one beyond the first plane (an emoji) is
    // named as itself and not as half of its surrogate pair.
    for (const char32_t c : input.toUcs4()) {
        if (Cp1252ByteOf(c) < 0) {
            emit refused(QString::fromUcs4(&c, 1));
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
