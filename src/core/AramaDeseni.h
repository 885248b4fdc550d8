#pragma once

#include <QString>

// The LIKE pattern of a search text: "%" + the text with its Turkish letters mapped for the
// server's comparable form + "%". Backslash, "%" and "_" are escaped with a backslash, so the
// text is always matched literally. Always bind the result as a parameter.
QString LikeDeseni(const QString& aranan);
