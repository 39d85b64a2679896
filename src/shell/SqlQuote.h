#pragma once
// Strict quoting of a typed text for the few statements that cannot bind it
// (texts that become part of a filter or a statement built at run time).
// Prefer bound parameters wherever the statement allows them.

#include <QString>

// 'text' with every apostrophe doubled. A NUL character, which could cut the
// statement short in the client library, is dropped.
QString sqlQuoted(const QString& text);
