// SPDX-License-Identifier: GPL-3.0-or-later
// korvalis-demo: makes the demo collection (two CD folders and the DLL pack probe) from
// the readable item list in demo/.

#include "tools/catalog/JsonLines.h"
#include "tools/demo/DemoCollection.h"
#include "services/Log.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Painting text needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::setLogName("korvalis-demo");
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs(
            "Usage: korvalis-demo ITEMS.jsonl FILES.jsonl COLLECTION-DIR\n"
            "Writes COLLECTION-DIR/CD1, COLLECTION-DIR/CD2 and COLLECTION-DIR/Dllb.zip; the catalog\n"
            "itself is made with: korvalis-catalog build ITEMS.jsonl COLLECTION-DIR/Korvalis.mdb --jet3\n",
            stderr);
        return 2;
    }
    const catalogtool::JsonLinesResult items = catalogtool::readJsonLines(args[1]);
    if (!items.ok) {
        platform::logLine(items.error);
        return 1;
    }
    const demo::PlanResult plans = demo::readFilePlans(args[2]);
    if (!plans.ok) {
        platform::logLine(plans.error);
        return 1;
    }
    QString error;
    if (!demo::writeCollection(items.rows, plans.plans, args[3], &error)) {
        platform::logLine(error);
        return 1;
    }
    return 0;
}
