/*
 * Turns the program's arguments into one CommandLineOptions value, or into an error message. The
 * parser first splits the arguments by the declared options; then help and version are looked for,
 * and after them four readers run in turn, each returning an empty text or the problem that ends
 * the parsing. The readers share the options they fill, and the last one needs the command the
 * second one found. Files and folders are taken only as text while parsing; chosenDataFolder turns
 * the folder choice into a path afterwards.
 */
#include "commandline/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

namespace karteko {
namespace {

// The toolkit's own options, read by the window's application object from
// the same arguments; here they only need to be let through.
struct ToolkitOption
{
    // Without leading dashes, as QCommandLineOption expects it.
    const char *name;
    // Decides how the next argument is read: if "platform" were declared without a value, the
    // "offscreen" of "-platform offscreen" would be taken for the FOLDER.
    bool takesValue;
};
// The parser refuses an option it does not know, so a toolkit option missing here would end the
// start with an error.
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},        {"qwindowtitle", true},  {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},       {"nograb", false},       {"dograb", false},
};

// The name with its dashes, ready for a message; the parser's own option names come without them,
// which is why other messages put "--" before %1. None gives an empty text.
QString headlessName(HeadlessCommand command)
{
    switch (command) {
    case HeadlessCommand::Export:
        return QStringLiteral("--export");
    case HeadlessCommand::Import:
        return QStringLiteral("--import");
    case HeadlessCommand::PrintPdf:
        return QStringLiteral("--print-pdf");
    case HeadlessCommand::Link:
        return QStringLiteral("--link");
    case HeadlessCommand::Sync:
        return QStringLiteral("--sync");
    case HeadlessCommand::Unlink:
        return QStringLiteral("--unlink");
    case HeadlessCommand::None:
        break;
    }
    return {};
}

// Every option of the program, as --help lists them.
struct ProgramOptions
{
    // Here and below, an option with a value name as its last text takes a value, and one without
    // is a plain switch. The readers ask the parser through these members.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and end.")};
    QCommandLineOption desktop{QStringLiteral("desktop"),
                               QStringLiteral("Use the desktop's data folder, $XDG_DATA_HOME/Karteko "
                                              "(~/.local/share/Karteko), created when missing.")};
    QCommandLineOption exportFile{QStringLiteral("export"),
                                  QStringLiteral("Write the entries of a group to FILE and end."),
                                  QStringLiteral("FILE")};
    QCommandLineOption importFile{QStringLiteral("import"),
                                  QStringLiteral("Add the contacts in FILE to a group and end."),
                                  QStringLiteral("FILE")};
    QCommandLineOption printPdf{QStringLiteral("print-pdf"),
                                QStringLiteral("Print the entries of a group into the PDF file FILE, on "
                                               "envelopes in the stored layout or on labels, and end."),
                                QStringLiteral("FILE")};
    QCommandLineOption group{QStringLiteral("group"),
                             QStringLiteral("The group of --export, --import, --print-pdf, --link or --unlink "
                                            "(default: the built-in group), or of --sync (default: every "
                                            "linked group)."),
                             QStringLiteral("NAME")};
    QCommandLineOption allGroups{QStringLiteral("all-groups"),
                                 QStringLiteral("--export, --import or --print-pdf over every group; --sync "
                                                "of every linked group.")};
    QCommandLineOption link{QStringLiteral("link"),
                            QStringLiteral("Link a group with an address book on the contacts server URL "
                                           "(CardDAV: the server, or the book's own address), run the first "
                                           "sync and end."),
                            QStringLiteral("URL")};
    QCommandLineOption sync{QStringLiteral("sync"),
                            QStringLiteral("Sync the linked groups with their address books and end.")};
    QCommandLineOption unlink{QStringLiteral("unlink"),
                              QStringLiteral("Forget a group's link and its sync state and end; the entries "
                                             "and the server's cards stay.")};
    QCommandLineOption user{QStringLiteral("user"), QStringLiteral("The user name on the contacts server (--link)."),
                            QStringLiteral("NAME")};
    QCommandLineOption passwordStdin{QStringLiteral("password-stdin"),
                                     QStringLiteral("Read the server's password as one line from the "
                                                    "standard input (--link, --sync).")};
    QCommandLineOption addressBook{QStringLiteral("address-book"),
                                   QStringLiteral("The account's address book to link with, by its name or "
                                                  "the last part of its address (--link; default: the URL's "
                                                  "own book, else a new one named after the group)."),
                                   QStringLiteral("NAME")};
    QCommandLineOption trustCertificate{QStringLiteral("trust-certificate"),
                                        QStringLiteral("Trust the server's certificate of this SHA-256 "
                                                       "fingerprint for the link (--link)."),
                                        QStringLiteral("SHA256")};
    QCommandLineOption confirmDeletions{QStringLiteral("confirm-deletions"),
                                        QStringLiteral("Let a sync delete more than half of a group's or a "
                                                       "book's linked contacts (--link, --sync).")};
    QCommandLineOption format{QStringLiteral("format"),
                              QStringLiteral("The file format of --export: vcard4, vcard3 or csv "
                                             "(default: from FILE's extension)."),
                              QStringLiteral("FORMAT")};
    QCommandLineOption separator{QStringLiteral("separator"),
                                 QStringLiteral("The field separator of a CSV --export (default: ,)."),
                                 QStringLiteral("CHARACTER")};
    QCommandLineOption columns{QStringLiteral("columns"),
                               QStringLiteral("Which columns of a CSV --import fill which lines, "
                                              "for example name,1,2,-,3."),
                               QStringLiteral("MAP")};
    QCommandLineOption labels{QStringLiteral("labels"), QStringLiteral("Print on label sheets: 3x7, 3x8, 2x7 or 2x4."),
                              QStringLiteral("GRID")};
    QCommandLineOption firstLabel{QStringLiteral("first-label"),
                                  QStringLiteral("The first free label on the sheet of --print-pdf."),
                                  QStringLiteral("N")};

    void addTo(QCommandLineParser &parser) const
    {
        // "-platform offscreen" is one long option, as the toolkit reads it.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Karteko: an address book with envelope printing.\n"
                           "\n"
                           "Karteko keeps its data files (address.dat, addr0000.dat to addr9999.dat) in\n"
                           "one folder: FOLDER when given (created after asking when it does not exist),\n"
                           "otherwise the folder it is started from. The desktop menu entry starts it\n"
                           "with --desktop, in a data folder of its own: $XDG_DATA_HOME/Karteko, that is\n"
                           "~/.local/share/Karteko. A file named for writing (--export, --print-pdf) is\n"
                           "never one of these files, the settings or the locks, nor anything but a\n"
                           "regular file."));
        // The order here is the order in the help text. An option declared above but left out of
        // this list would be unknown to the parser.
        for (const QCommandLineOption &option :
             {help,      version, desktop,   exportFile,    importFile,  printPdf,         group,
              allGroups, format,  separator, columns,       labels,      firstLabel,       link,
              sync,      unlink,  user,      passwordStdin, addressBook, trustCertificate, confirmDeletions})
            parser.addOption(option);
        for (const ToolkitOption &toolkit : ToolkitOptions) {
            QCommandLineOption option(QString::fromLatin1(toolkit.name));
            // Setting a value name is what makes the parser expect a value.
            if (toolkit.takesValue)
                option.setValueName(QStringLiteral("VALUE"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        // The brackets only shape the usage line; the parser accepts any number of positional
        // arguments, so readFolder does the counting.
        parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                     QStringLiteral("The data folder (default: the working folder)."),
                                     QStringLiteral("[FOLDER]"));
    }
};

// --help or --version: true when one of them was asked for.
bool readHelpOrVersion(const QCommandLineParser &parser, const ProgramOptions &declared, CommandLineOptions &options)
{
    // Help comes before version when both are given, and both come before the readers, so "--help
    // --export a --import b" still shows the help. An unknown option is reported even beside
    // --help, because parsing fails earlier.
    if (parser.isSet(declared.help)) {
        options.action = CommandLineOptions::Action::Help;
        options.helpText = parser.helpText();
        // The usage line names the program, not the path it was started by.
        const qsizetype end = options.helpText.indexOf(QStringLiteral(" [options]"));
        // "Usage: /usr/bin/karteko [options] [FOLDER]" becomes "Usage: karteko [options]
        // [FOLDER]": the cut ends at the space before "[options]". A text that does not begin this
        // way, such as a translated one, is left as it is.
        if (options.helpText.startsWith(QStringLiteral("Usage: ")) && end > 0)
            options.helpText.replace(0, end, QStringLiteral("Usage: karteko"));
        return true;
    }
    if (parser.isSet(declared.version)) {
        options.action = CommandLineOptions::Action::Version;
        return true;
    }
    return false;
}

// Each reader below fills its part of the options, or says what is wrong.

QString readFolder(const QCommandLineParser &parser, const ProgramOptions &declared, CommandLineOptions &options)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return QStringLiteral("Only one FOLDER may be given.");
    if (!positional.isEmpty()) {
        // An empty folder in the options means that none was given, so an empty argument, as a
        // quoted but unset shell variable makes it, would otherwise quietly choose the working
        // folder.
        if (positional.constFirst().isEmpty())
            return QStringLiteral("The FOLDER is empty.");
        options.folder = positional.constFirst();
    }
    options.desktopFolder = parser.isSet(declared.desktop);
    if (options.desktopFolder && !options.folder.isEmpty())
        return QStringLiteral("--desktop and a FOLDER cannot be given together.");
    return {};
}

QString readCommand(const QCommandLineParser &parser, const ProgramOptions &declared, CommandLineOptions &options)
{
    // The commands that carry a value; --sync and --unlink are switches and have their own loop
    // below.
    const std::pair<const QCommandLineOption *, HeadlessCommand> commands[] = {
        {&declared.exportFile, HeadlessCommand::Export},
        {&declared.importFile, HeadlessCommand::Import},
        {&declared.printPdf, HeadlessCommand::PrintPdf},
        {&declared.link, HeadlessCommand::Link},
    };
    const QString onlyOne =
        QStringLiteral("Only one of --export, --import, --print-pdf, --link, --sync and --unlink may be given.");
    for (const auto &[option, command] : commands) {
        if (!parser.isSet(*option))
            continue;
        // The command already stored marks that one was given: with "--export a --import b" the
        // export is stored first and the import then stops here.
        if (options.command != HeadlessCommand::None)
            return onlyOne;
        const QStringList values = parser.values(*option);
        // The same command given twice ends here with two values, and "--export=" with an empty
        // one. An option that is set has at least one value, so constFirst() has something to
        // read.
        if (values.size() > 1 || values.constFirst().isEmpty())
            return headlessName(command) + (command == HeadlessCommand::Link ? QStringLiteral(" needs one URL.")
                                                                             : QStringLiteral(" needs one FILE."));
        options.command = command;
        if (command == HeadlessCommand::Link)
            options.serverUrl = values.constFirst();
        else
            options.commandFile = values.constFirst();
    }
    // These have no values to count, so a repeated "--sync --sync" passes as one; only a different
    // command beside it is refused.
    for (const auto &[option, command] :
         {std::pair{&declared.sync, HeadlessCommand::Sync}, std::pair{&declared.unlink, HeadlessCommand::Unlink}}) {
        if (!parser.isSet(*option))
            continue;
        if (options.command != HeadlessCommand::None)
            return onlyOne;
        options.command = command;
    }
    return {};
}

QString readCommandSettings(const QCommandLineParser &parser, const ProgramOptions &declared,
                            CommandLineOptions &options)
{
    // Stores the option's value, or an empty text when it was not given, and returns false when it
    // was given more than once, leaving the target alone.
    auto single = [&parser](const QCommandLineOption &option, QString *target) {
        const QStringList values = parser.values(option);
        if (values.size() > 1)
            return false;
        *target = values.value(0);
        return true;
    };
    QString firstLabelText;
    // A new setting with a value needs a row here to be read, and one in checkSettingsBelong,
    // without which it would be accepted beside any command and without one.
    const std::pair<const QCommandLineOption *, QString *> settings[] = {
        {&declared.group, &options.group},
        {&declared.format, &options.format},
        {&declared.separator, &options.separator},
        {&declared.columns, &options.columns},
        {&declared.labels, &options.labels},
        {&declared.firstLabel, &firstLabelText},
        {&declared.user, &options.user},
        {&declared.addressBook, &options.addressBook},
        {&declared.trustCertificate, &options.trustCertificate},
    };
    for (const auto &[option, target] : settings) {
        if (!single(*option, target))
            return QStringLiteral("--%1 may be given only once.").arg(option->names().constFirst());
    }
    // An empty value and a missing option both leave an empty text, so "--separator=" can be told
    // from no separator only by this flag; the labels have one for the same reason.
    options.separatorSet = parser.isSet(declared.separator);
    options.labelsSet = parser.isSet(declared.labels);
    options.allGroups = parser.isSet(declared.allGroups);
    options.passwordStdin = parser.isSet(declared.passwordStdin);
    options.confirmDeletions = parser.isSet(declared.confirmDeletions);
    // Without the option firstLabel keeps its default. "3" is taken, while "0", "-1", "2x", an
    // empty value and a number too large for an int are refused.
    if (parser.isSet(declared.firstLabel)) {
        bool ok = false;
        options.firstLabel = firstLabelText.toInt(&ok);
        if (!ok || options.firstLabel < 1)
            return QStringLiteral("--first-label needs a whole number from 1.");
    }
    return {};
}

// Which setting belongs to which command.
QString checkSettingsBelong(const QCommandLineParser &parser, const ProgramOptions &declared,
                            CommandLineOptions &options)
{
    // One rule: the option, and the commands it may stand beside.
    struct Belongs
    {
        const QCommandLineOption *option;
        QList<HeadlessCommand> commands;
    };
    // An option without a row, such as --desktop, goes with every command and with none. The order
    // of the commands in a row is their order in the message.
    const Belongs belongs[] = {
        {&declared.group,
         {HeadlessCommand::Export, HeadlessCommand::Import, HeadlessCommand::PrintPdf, HeadlessCommand::Link,
          HeadlessCommand::Sync, HeadlessCommand::Unlink}},
        {&declared.allGroups,
         {HeadlessCommand::Export, HeadlessCommand::Import, HeadlessCommand::PrintPdf, HeadlessCommand::Sync}},
        {&declared.user, {HeadlessCommand::Link}},
        {&declared.passwordStdin, {HeadlessCommand::Link, HeadlessCommand::Sync}},
        {&declared.addressBook, {HeadlessCommand::Link}},
        {&declared.trustCertificate, {HeadlessCommand::Link}},
        {&declared.confirmDeletions, {HeadlessCommand::Link, HeadlessCommand::Sync}},
        {&declared.format, {HeadlessCommand::Export}},
        {&declared.separator, {HeadlessCommand::Export}},
        {&declared.columns, {HeadlessCommand::Import}},
        {&declared.labels, {HeadlessCommand::PrintPdf}},
        {&declared.firstLabel, {HeadlessCommand::PrintPdf}},
    };
    for (const Belongs &rule : belongs) {
        // Without a command the stored one is None, which no row lists, so each of these settings
        // is refused then too: "--format csv" alone gives "--format goes only with --export." The
        // first broken rule in the table's order is the one told.
        if (parser.isSet(*rule.option) && !rule.commands.contains(options.command)) {
            QStringList names;
            for (HeadlessCommand command : rule.commands)
                names.append(headlessName(command));
            return QStringLiteral("--%1 goes only with %2.")
                .arg(rule.option->names().constFirst(), names.join(QStringLiteral(" or ")));
        }
    }
    // The table allows both beside --export, for example, so the pair needs a check of its own.
    // Beside --link, --all-groups has already been refused above.
    if (options.allGroups && parser.isSet(declared.group))
        return QStringLiteral("--group and --all-groups cannot be given together.");
    return {};
}

} // namespace

QString versionText()
{
    // The two texts are joined when the program is compiled, so KARTEKO_VERSION has to be defined
    // as a string literal.
    return QStringLiteral("Karteko " KARTEKO_VERSION);
}

QString desktopDataFolder()
{
    // Only an absolute XDG_DATA_HOME counts; otherwise the usual place.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as an empty text, which is not absolute either. "/data" leads to
    // /data/Karteko, while "data" or nothing leads to .local/share/Karteko in the home folder.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    // Cleaning takes out the double slash that a value ending in "/" would leave.
    return QDir::cleanPath(base + QStringLiteral("/Karteko"));
}

// The path is absolute in each case, but nothing here checks that the folder exists.
// parseCommandLine refuses --desktop beside a FOLDER, so for its options the order of the two
// tests does not matter.
QString chosenDataFolder(const CommandLineOptions &options)
{
    if (options.desktopFolder)
        return desktopDataFolder();
    // An absolute FOLDER stays as given. A relative one is taken from the working folder at the
    // time of this call, so it has to be resolved before the program changes that folder:
    // "books/../old" started in /home gives /home/old.
    if (!options.folder.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(options.folder));
    return QDir::currentPath();
}

// The first argument has to be the program's name, which the parser skips; a list without it would
// lose its first real argument.
CommandLineOptions parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const ProgramOptions declared;
    declared.addTo(parser);

    CommandLineOptions options;
    // Starts again from fresh options, so that an error carries nothing a reader had already
    // stored: "--export a --labels 3x7" fails only in the last reader, after the export command
    // and its file were set.
    auto fail = [&options](const QString &message) {
        options = CommandLineOptions();
        options.action = CommandLineOptions::Action::Error;
        options.error = message;
        return options;
    };
    // parse() only reports a failure, where process() would print it and end the program; the
    // caller thus decides how the message is shown.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (readHelpOrVersion(parser, declared, options))
        return options;
    // Only the first problem is told: two folders together with a wrong --first-label give the
    // message about the folders. A new reader needs the same parameters, and a place after the
    // readers whose results it uses.
    for (auto read : {&readFolder, &readCommand, &readCommandSettings, &checkSettingsBelong}) {
        if (const QString problem = read(parser, declared, options); !problem.isEmpty())
            return fail(problem);
    }
    // A folder or --desktop alone leaves the action at its default, since neither is a command.
    if (options.command != HeadlessCommand::None)
        options.action = CommandLineOptions::Action::Headless;
    return options;
}

} // namespace karteko
