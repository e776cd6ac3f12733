#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::frame {

/// A text that does not convert to the number or date expected; the message keeps the
/// platform's English wording ("'x' is not a valid date", …) that the error translation knows.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message);

    QString message() const { return QString::fromStdString(what()); }

    static ConversionError invalidInteger(const QString &text);
    static ConversionError invalidDate(const QString &text);
};

} // namespace tcecv::frame
