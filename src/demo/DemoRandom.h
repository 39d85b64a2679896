#pragma once
// The demo's own pseudo-random numbers: a fixed algorithm (splitmix64) and a
// fixed seed, so the same options always give the same installation on every
// platform and compiler (the standard library's distributions may differ).

#include <QDate>
#include <QtGlobal>

class DemoRandom {
public:
    explicit DemoRandom(quint64 seed) : m_state(seed) {}

    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`, both included.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
    // True with the given chance in percent.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // An amount in cents from `low` to `high` reais, as reais.
    double amount(double low, double high) {
        const qint64 lo = qRound64(low * 100), hi = qRound64(high * 100);
        return double(lo + qint64(next() % quint64(hi - lo + 1))) / 100.0;
    }
    template <typename List> const auto& pick(const List& list) {
        return list[between(0, int(list.size()) - 1)];
    }
    // A working day (Monday to Friday) of the month.
    QDate workday(int year, int month, int firstDay = 1, int lastDay = 31) {
        const int days = QDate(year, month, 1).daysInMonth();
        lastDay = qMin(lastDay, days);
        firstDay = qMin(firstDay, lastDay);
        for (int tries = 0; tries < 20; ++tries) {
            QDate d(year, month, between(firstDay, lastDay));
            if (d.dayOfWeek() <= 5)
                return d;
        }
        return QDate(year, month, firstDay);
    }

private:
    quint64 m_state;
};
