// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandLine.h"

#include <QFileInfo>

namespace shell {

// Turns the argument list into one result: the options to start with, or an action and its text
// for help, version or failure. The parser walks from left to right and returns at the first help,
// version or error, so later arguments are then not looked at. Single-dash options other than -h
// are left to Qt; the two helpers tell the parser which ones to step over and whether a value goes
// with them.
QString helpText() {
    return QStringLiteral(
        "Usage: korvalis [OPTION]...\n"
        "Browse, install and print the games of the two Korvalis CDs.\n"
        "\n"
        "  --catalog FILE  the catalog to read (default: Korvalis.mdb in the working\n"
        "                  directory, else in the root of the first or second CD)\n"
        "  --cd DIR        a folder that stands for a CD drive; give it once for the\n"
        "                  first and once more for the second drive (default: the\n"
        "                  mounted optical drives, loop-mounted ISO images included)\n"
        "  --version       print the version and exit\n"
        "  --help          print this help and exit\n");
}

namespace {

// A lone "-" is too short to count and ends as an unknown option; "-style" passes, "--style" does
// not.
bool isQtOption(const QString& arg) {
    return arg.size() > 1 && arg.startsWith(QLatin1Char('-')) && !arg.startsWith(QLatin1String("--"));
}

// The match is exact: "-style fusion" makes the parser skip two arguments, "-style=fusion" only
// one. If an option with a separate value is not in the table, that value is refused as an
// unexpected argument.
bool qtOptionTakesValue(const QString& arg) {
    static const char* const withValue[] = {"-platform", "-display", "-style", "-geometry",
                                            "-qwindowgeometry", "-qwindowtitle", "-qwindowicon",
                                            "-platformpluginpath", "-platformtheme", "-plugin",
                                            "-session", "-stylesheet", "-title"};
    for (const char* o : withValue)
        if (arg == QLatin1String(o)) return true;
    return false;
}

}  // namespace

// The list must come without the program name, since the loop starts at 0 and would refuse it as
// an unexpected argument.
ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    auto fail = [&](const QString& why) {
        result.action = ParsedCommandLine::Action::Fail;
        result.message = QStringLiteral("korvalis: %1\nTry 'korvalis --help' for more information.\n").arg(why);
        return result;
    };

    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        QString name = arg, value;
        bool hasInlineValue = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            name = arg.section(QLatin1Char('='), 0, 0);
            // Everything after the first "=" stays together: "--catalog=a=b.mdb" gives "a=b.mdb".
            value = arg.section(QLatin1Char('='), 1);
            hasInlineValue = true;
        }
        auto takeValue = [&]() -> std::optional<QString> {
            if (hasInlineValue) return value;
            if (i + 1 >= arguments.size()) return std::nullopt;
            // Moves the loop's own index, so the value is not read again as an argument.
            return arguments.at(++i);
        };

        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            result.action = ParsedCommandLine::Action::ShowHelp;
            result.message = helpText();
            return result;
        }
        if (name == QLatin1String("--version")) {
            result.action = ParsedCommandLine::Action::ShowVersion;
            result.message = QStringLiteral("korvalis %1\n").arg(QStringLiteral(KORVALIS_VERSION));
            return result;
        }
        if (name == QLatin1String("--catalog")) {
            auto v = takeValue();
            // "--catalog=" yields an empty value rather than none, so both cases are tested.
            if (!v || v->isEmpty()) return fail(QStringLiteral("option '--catalog' needs a file"));
            result.options.catalogFile = *v;
            continue;
        }
        if (name == QLatin1String("--cd")) {
            auto v = takeValue();
            if (!v || v->isEmpty()) return fail(QStringLiteral("option '--cd' needs a folder"));
            if (!QFileInfo(*v).isDir()) return fail(QStringLiteral("'%1' given with --cd is not a folder").arg(*v));
            // Made absolute now, so a later change of the working directory cannot redirect it;
            // the order given is the drive order.
            result.options.cdRoots.append(QFileInfo(*v).absoluteFilePath());
            continue;
        }
        if (isQtOption(arg)) {
            // Qt's own options (-platform offscreen, -display :1, ...) are Qt's business.
            if (qtOptionTakesValue(arg)) ++i;
            continue;
        }
        if (arg.startsWith(QLatin1Char('-'))) return fail(QStringLiteral("unknown option '%1'").arg(arg));
        return fail(QStringLiteral("unexpected argument '%1'").arg(arg));
    }
    return result;
}

}  // namespace shell
