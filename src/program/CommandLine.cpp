// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/CommandLine.h"

#include "model/cd/ImageKind.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace shell {

// Turns the arguments after the program name into a ParsedCommandLine that says whether to run,
// print a text or fail. Qt's own options are taken out first, the rest goes through
// QCommandLineParser, and then the values are checked against the file system. The first problem
// found ends the parsing with its message. Nothing is printed here and the program is not ended:
// the caller acts on the action, the message and the notes.
QString helpText() {
    return QStringLiteral(
        "Usage: korvalis [OPTION]... [IMAGE [IMAGE]]\n"
        "Browse, install and print the games of the two Korvalis CDs.\n"
        "\n"
        "  IMAGE           a CD image file (ISO, a CUE sheet with its BIN file, or NRG)\n"
        "                  read as the disc in a drive, without mounting: the first\n"
        "                  is drive 1, the second drive 2\n"
        "  --catalog FILE  the catalog to read (default: Korvalis.mdb in the working\n"
        "                  directory, else in the root of the first or second CD)\n"
        "  --cd DIR        a folder or a CD image that stands for a CD drive; give it\n"
        "                  once for the first and once more for the second drive\n"
        "                  (before any IMAGE). A folder that does\n"
        "                  not exist yet is a drive without a disc until it appears\n"
        "                  (default: the CDs mounted at each check, discs in drives\n"
        "                  first, then loop-mounted and FUSE-mounted CD images, in the\n"
        "                  order they were mounted)\n"
        "  --version       print the version and exit\n"
        "  --help          print this help and exit\n"
        "\n"
        "Qt's own options (-platform NAME, -display DISPLAY, -style NAME, -reverse, ...)\n"
        "are passed on to Qt.\n");
}

namespace {

// The options QGuiApplication, QApplication and the X11 platform take for themselves
// (with one dash or two). They stay in argv for Qt and are not ours to refuse.
struct QtOption {
    // Without dashes, as qtOption() compares it after stripping them.
    const char* name;
    // True when the value may be the next argument, which then has to be dropped together with the
    // option.
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"style", true},
    {"stylesheet", true},    {"display", true},
    {"geometry", true},      {"title", true},
    {"name", true},          {"visual", true},
    {"ncols", true},         {"cmap", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},
};

// The Qt option `arg` names, if it is one ("-platform", "--platform", "-qmljsdebugger=...").
const QtOption* qtOption(const QString& arg) {
    // A plain word such as an image name is no option. A lone "-" passes this test but leaves an
    // empty name, which matches no entry.
    if (!arg.startsWith(QLatin1Char('-'))) return nullptr;
    QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
    // Cuts off a value joined with '=', so "--style=fusion" is looked up as "style".
    name = name.section(QLatin1Char('='), 0, 0);
    for (const QtOption& o : QtOptions)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

// The arguments without Qt's options and their values.
QStringList withoutQtOptions(const QStringList& arguments) {
    // Walks the list once and keeps the order of what remains, since the order of folders and
    // images decides which drive each one becomes.
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // After "--" everything is an operand, even "-platform". The "--" itself is kept, so that
        // the parser stops looking for options there too.
        if (arg == QLatin1String("--")) {
            ours.append(arguments.mid(i));
            break;
        }
        if (const QtOption* o = qtOption(arg)) {
            // Skips the value as well: of "-platform xcb --cd DIR" only "--cd DIR" remains. With
            // "-platform=xcb" the value is in the same argument, and skipping one more would lose
            // the user's next argument.
            if (o->takesValue && !arg.contains(QLatin1Char('='))) ++i;
            continue;
        }
        ours.append(arg);
    }
    return ours;
}

// The option `name` as the user wrote it ("-v", "--fullscreen=1" -> "--fullscreen").
QString asTyped(const QStringList& arguments, const QString& name) {
    // The parser reports unknown names without their dashes, so the first argument that gives the
    // name with one dash or two is looked up for the message.
    for (const QString& arg : arguments) {
        const QString bare = arg.section(QLatin1Char('='), 0, 0);
        if (bare == QLatin1Char('-') + name || bare == QLatin1String("--") + name) return bare;
    }
    return QLatin1Char('-') + name;
}

}  // namespace

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    ParsedCommandLine result;
    // Returns a copy of result as filled so far. Action::Fail is what makes exitCode() 2.
    auto fail = [&](const QString& why) {
        result.action = ParsedCommandLine::Action::Fail;
        result.message = QStringLiteral("korvalis: %1\nTry 'korvalis --help' for more information.\n").arg(why);
        return result;
    };

    QCommandLineParser parser;
    // "-catalog" is "--catalog", and "-v" is the unknown option "-v", not "-v" as letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("help"), QStringLiteral("h")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    const QCommandLineOption catalogFile(QStringLiteral("catalog"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption cdRoot(QStringLiteral("cd"), QString(), QStringLiteral("DIR"));
    parser.addOptions({help, version, catalogFile, cdRoot});

    // QCommandLineParser takes the program name first.
    if (!parser.parse(QStringList{QStringLiteral("korvalis")} + withoutQtOptions(arguments))) {
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
            return fail(QStringLiteral("unknown option '%1'").arg(asTyped(arguments, unknown.first())));
        // Errors other than an unknown name, such as "--catalog" as the last argument with no
        // value.
        return fail(parser.errorText());
    }
    // Help wins over --version and over wrong values or images, but not over an unknown option,
    // which has failed above.
    if (parser.isSet(help)) {
        result.action = ParsedCommandLine::Action::ShowHelp;
        result.message = helpText();
        return result;
    }
    if (parser.isSet(version)) {
        // Nothing follows --version: an argument there is refused as anywhere else.
        if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
            return fail(QStringLiteral("unexpected argument '%1'").arg(stray.first()));
        result.action = ParsedCommandLine::Action::ShowVersion;
        result.message = QStringLiteral("korvalis %1\n").arg(QStringLiteral(KORVALIS_VERSION));
        return result;
    }

    if (parser.isSet(catalogFile)) {
        // Asks for all values, because value() would give just the last one and hide a repeated
        // option.
        const QStringList files = parser.values(catalogFile);
        if (files.size() > 1) return fail(QStringLiteral("option '--catalog' given more than once"));
        // "--catalog=" gives an empty value, which in Options would mean the usual search instead
        // of a mistake.
        if (files.first().isEmpty()) return fail(QStringLiteral("option '--catalog' needs a file"));
        result.options.catalogFile = files.first();
    }
    // The collection has two drives: a third folder would be left unread without a word.
    if (parser.values(cdRoot).size() > 2)
        return fail(QStringLiteral("option '--cd' given more than twice (one folder for each of the two drives)"));
    const QStringList images = parser.positionalArguments();
    // Folders and images share the two drives: one --cd and two images make 3 and fail. With at
    // most two folders at this point, a sum above 2 means there is at least one image, so last()
    // has something to return.
    if (parser.values(cdRoot).size() + images.size() > 2)
        return fail(QStringLiteral("more than two drives given ('%1'): the collection has two CDs").arg(images.last()));
    // Folders take the first drives wherever --cd stands on the command line; images fill what is
    // left.
    for (const QString& dir : parser.values(cdRoot)) {
        if (dir.isEmpty()) return fail(QStringLiteral("option '--cd' needs a folder"));
        const QFileInfo info(dir);
        // A disc's mount point (/media/$USER/KORVALIS1) exists only while it is mounted.
        if (!info.exists())
            result.notes.append(
                QStringLiteral("'%1' given with --cd does not exist yet: that drive is empty for now, and its disc "
                               "is found once the folder is there")
                    .arg(dir));
        else if (!info.isDir() && cd::imageKindOf(dir) == cd::ImageKind::None)
            return fail(QStringLiteral("'%1' given with --cd is neither a folder nor a CD image").arg(dir));
        // Made absolute so that a later change of working directory does not matter. This works
        // for a folder that does not exist yet, too.
        result.options.cdRoots.append(info.absoluteFilePath());
    }
    // What a file is comes from its bytes: an image may have any name.
    for (const QString& image : images) {
        const QFileInfo info(image);
        // Unlike a --cd folder, an image has to exist now; a folder given without --cd is refused
        // here as well.
        if (!info.isFile()) return fail(QStringLiteral("'%1' is no file").arg(image));
        if (cd::imageKindOf(image) == cd::ImageKind::None)
            return fail(QStringLiteral("'%1' is no CD image (ISO, CUE sheet or NRG)").arg(image));
        result.options.cdRoots.append(info.absoluteFilePath());
    }
    // The action is still Run, its default; notes may hold messages about absent folders.
    return result;
}

}  // namespace shell
