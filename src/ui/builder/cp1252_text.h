#pragma once
// Names and map texts are kept in battle files as Windows-1252 bytes. These
// helpers turn them into text for the screen and back, and a validator keeps
// a field from taking a character that the files cannot hold (it is refused
// and the field says so, rather than being stored as something else).

#include <QString>
#include <QValidator>

#include <optional>
#include <string>

class QLineEdit;

namespace cb {

QString FromCp1252(const std::string& bytes);
// The bytes of `text`, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> ToCp1252(const QString& text);
// `text` without the characters that have no Windows-1252 byte.
std::string ToCp1252Lossless(const QString& text);

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

signals:
    // A character was typed or pasted that a battle file cannot hold.
    void refused(const QString& character) const;
};

// Gives `edit` the validator, and a tooltip near the field naming a refused character.
void RestrictToCp1252(QLineEdit* edit);

} // namespace cb
