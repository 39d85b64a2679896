#pragma once
// Reading a query row the way the writers need it: every column as text
// (NULL as an empty text, CHAR padding dropped, text blobs decoded).

#include <QSqlQuery>
#include <QString>
#include <QVariant>

inline QString columnText(const QVariant& v) {
    if (v.isNull())
        return {};
    QString s = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    // CHAR(n) columns arrive padded with spaces.
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}

inline QString columnText(const QSqlQuery& q, const char* column) {
    return columnText(q.value(QString::fromLatin1(column)));
}
