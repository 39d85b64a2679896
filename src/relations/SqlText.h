#pragma once
// A typed text bound into a comparison. Firebird gives a parameter the type
// of the column it is compared with, so a LIKE pattern one character longer
// than the column ("000000012%" against VARCHAR(9)) would be refused as a
// truncation: the parameter is cast to a text wide enough for any pattern.

#include <QString>

inline QString boundText() {
    return QStringLiteral("CAST(? AS VARCHAR(255))");
}
