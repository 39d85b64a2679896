#pragma once
// The benchmarks' demo year: made in `folder` at `size`, with its rows and the
// time it took printed. False (the reason printed) when it could not be made.

#include "demo/DemoInstallation.h"

#include <QElapsedTimer>
#include <QTextStream>

inline bool makeDemoYear(const QString& folder, int size, QTextStream& out) {
    DemoResult demo;
    QString error;
    QElapsedTimer t;
    t.start();
    if (!createDemoInstallation({folder, size, false}, &demo, &error)) {
        out << "demo: " << error << "\n";
        return false;
    }
    out << "demo year of size " << size << ": " << demo.rows << " rows in " << t.elapsed() << " ms\n";
    return true;
}
