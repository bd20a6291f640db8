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
    const char *name;
    bool takesValue;
};
constexpr ToolkitOption ToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},        {"qwindowtitle", true},  {"session", true},
    {"display", true},         {"geometry", true},           {"style", true},         {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},       {"nograb", false},       {"dograb", false},
};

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

} // namespace

QString versionText()
{
    return QStringLiteral("Karteko " KARTEKO_VERSION);
}

QString desktopDataFolder()
{
    // Only an absolute XDG_DATA_HOME counts; otherwise the usual place.
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Karteko"));
}

QString chosenDataFolder(const CommandLineOptions &options)
{
    if (options.desktopFolder)
        return desktopDataFolder();
    if (!options.folder.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(options.folder));
    return QDir::currentPath();
}

CommandLineOptions parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one long option, as the toolkit reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Karteko: an address book with envelope printing.\n"
                       "\n"
                       "Karteko keeps its data files (address.dat, addr0000.dat to addr9999.dat) in\n"
                       "one folder: FOLDER when given (created after asking when it does not exist),\n"
                       "otherwise the folder it is started from. The desktop menu entry starts it\n"
                       "with --desktop, in a data folder of its own: $XDG_DATA_HOME/Karteko, that is\n"
                       "~/.local/share/Karteko."));

    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption desktop(QStringLiteral("desktop"),
                                     QStringLiteral("Use the desktop's data folder, $XDG_DATA_HOME/Karteko "
                                                    "(~/.local/share/Karteko), created when missing."));
    const QCommandLineOption exportFile(QStringLiteral("export"),
                                        QStringLiteral("Write the entries of a group to FILE and end."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption importFile(QStringLiteral("import"),
                                        QStringLiteral("Add the contacts in FILE to a group and end."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"),
                                      QStringLiteral("Print the entries of a group into the PDF file FILE, on "
                                                     "envelopes in the stored layout or on labels, and end."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption group(QStringLiteral("group"),
                                   QStringLiteral("The group of --export, --import, --print-pdf, --link or --unlink "
                                                  "(default: the built-in group), or of --sync (default: every "
                                                  "linked group)."),
                                   QStringLiteral("NAME"));
    const QCommandLineOption allGroups(QStringLiteral("all-groups"),
                                       QStringLiteral("--export, --import or --print-pdf over every group; --sync "
                                                      "of every linked group."));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Link a group with an address book on the contacts server URL "
                                                 "(CardDAV: the server, or the book's own address), run the first "
                                                 "sync and end."),
                                  QStringLiteral("URL"));
    const QCommandLineOption sync(QStringLiteral("sync"),
                                  QStringLiteral("Sync the linked groups with their address books and end."));
    const QCommandLineOption unlink(QStringLiteral("unlink"),
                                    QStringLiteral("Forget a group's link and its sync state and end; the entries "
                                                   "and the server's cards stay."));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("The user name on the contacts server (--link)."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"),
                                           QStringLiteral("Read the server's password as one line from the "
                                                          "standard input (--link, --sync)."));
    const QCommandLineOption addressBook(QStringLiteral("address-book"),
                                         QStringLiteral("The account's address book to link with, by its name or "
                                                        "the last part of its address (--link; default: the URL's "
                                                        "own book, else a new one named after the group)."),
                                         QStringLiteral("NAME"));
    const QCommandLineOption trustCertificate(QStringLiteral("trust-certificate"),
                                              QStringLiteral("Trust the server's certificate of this SHA-256 "
                                                             "fingerprint for the link (--link)."),
                                              QStringLiteral("SHA256"));
    const QCommandLineOption confirmDeletions(QStringLiteral("confirm-deletions"),
                                              QStringLiteral("Let a sync delete more than half of a group's or a "
                                                             "book's linked contacts (--link, --sync)."));
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("The file format of --export: vcard4, vcard3 or csv "
                                                   "(default: from FILE's extension)."),
                                    QStringLiteral("FORMAT"));
    const QCommandLineOption separator(QStringLiteral("separator"),
                                       QStringLiteral("The field separator of a CSV --export (default: ,)."),
                                       QStringLiteral("CHARACTER"));
    const QCommandLineOption columns(QStringLiteral("columns"),
                                     QStringLiteral("Which columns of a CSV --import fill which lines, "
                                                    "for example name,1,2,-,3."),
                                     QStringLiteral("MAP"));
    const QCommandLineOption labels(QStringLiteral("labels"),
                                    QStringLiteral("Print on label sheets: 3x7, 3x8, 2x7 or 2x4."),
                                    QStringLiteral("GRID"));
    const QCommandLineOption firstLabel(QStringLiteral("first-label"),
                                        QStringLiteral("The first free label on the sheet of --print-pdf."),
                                        QStringLiteral("N"));
    for (const QCommandLineOption &option :
         {help,      version, desktop,   exportFile,    importFile,  printPdf,         group,
          allGroups, format,  separator, columns,       labels,      firstLabel,       link,
          sync,      unlink,  user,      passwordStdin, addressBook, trustCertificate, confirmDeletions})
        parser.addOption(option);
    for (const ToolkitOption &toolkit : ToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name));
        if (toolkit.takesValue)
            option.setValueName(QStringLiteral("VALUE"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("The data folder (default: the working folder)."),
                                 QStringLiteral("[FOLDER]"));

    CommandLineOptions options;
    auto fail = [&options](const QString &message) {
        options = CommandLineOptions();
        options.action = CommandLineOptions::Action::Error;
        options.error = message;
        return options;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());

    if (parser.isSet(help)) {
        options.action = CommandLineOptions::Action::Help;
        options.helpText = parser.helpText();
        // The usage line names the program, not the path it was started by.
        const qsizetype end = options.helpText.indexOf(QStringLiteral(" [options]"));
        if (options.helpText.startsWith(QStringLiteral("Usage: ")) && end > 0)
            options.helpText.replace(0, end, QStringLiteral("Usage: karteko"));
        return options;
    }
    if (parser.isSet(version)) {
        options.action = CommandLineOptions::Action::Version;
        return options;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return fail(QStringLiteral("Only one FOLDER may be given."));
    if (!positional.isEmpty()) {
        if (positional.constFirst().isEmpty())
            return fail(QStringLiteral("The FOLDER is empty."));
        options.folder = positional.constFirst();
    }
    options.desktopFolder = parser.isSet(desktop);
    if (options.desktopFolder && !options.folder.isEmpty())
        return fail(QStringLiteral("--desktop and a FOLDER cannot be given together."));

    const std::pair<const QCommandLineOption *, HeadlessCommand> commands[] = {
        {&exportFile, HeadlessCommand::Export},
        {&importFile, HeadlessCommand::Import},
        {&printPdf, HeadlessCommand::PrintPdf},
        {&link, HeadlessCommand::Link},
    };
    const QString onlyOne =
        QStringLiteral("Only one of --export, --import, --print-pdf, --link, --sync and --unlink may be given.");
    for (const auto &[option, command] : commands) {
        if (!parser.isSet(*option))
            continue;
        if (options.command != HeadlessCommand::None)
            return fail(onlyOne);
        const QStringList values = parser.values(*option);
        if (values.size() > 1 || values.constFirst().isEmpty())
            return fail(headlessName(command) + (command == HeadlessCommand::Link
                                                     ? QStringLiteral(" needs one URL.")
                                                     : QStringLiteral(" needs one FILE.")));
        options.command = command;
        if (command == HeadlessCommand::Link) {
            options.serverUrl = values.constFirst();
            continue;
        }
        options.commandFile = values.constFirst();
    }
    for (const auto &[option, command] :
         {std::pair{&sync, HeadlessCommand::Sync}, std::pair{&unlink, HeadlessCommand::Unlink}}) {
        if (!parser.isSet(*option))
            continue;
        if (options.command != HeadlessCommand::None)
            return fail(onlyOne);
        options.command = command;
    }

    // The settings of the headless commands.
    auto single = [&parser](const QCommandLineOption &option, QString *target) {
        const QStringList values = parser.values(option);
        if (values.size() > 1)
            return false;
        *target = values.value(0);
        return true;
    };
    const std::pair<const QCommandLineOption *, QString *> settings[] = {
        {&group, &options.group},
        {&format, &options.format},
        {&separator, &options.separator},
        {&columns, &options.columns},
        {&labels, &options.labels},
        {&user, &options.user},
        {&addressBook, &options.addressBook},
        {&trustCertificate, &options.trustCertificate},
    };
    for (const auto &[option, target] : settings) {
        if (!single(*option, target))
            return fail(QStringLiteral("--%1 may be given only once.").arg(option->names().constFirst()));
    }
    options.separatorSet = parser.isSet(separator);
    options.allGroups = parser.isSet(allGroups);
    options.passwordStdin = parser.isSet(passwordStdin);
    options.confirmDeletions = parser.isSet(confirmDeletions);
    QString firstLabelText;
    if (!single(firstLabel, &firstLabelText))
        return fail(QStringLiteral("--first-label may be given only once."));
    if (parser.isSet(firstLabel)) {
        bool ok = false;
        options.firstLabel = firstLabelText.toInt(&ok);
        if (!ok || options.firstLabel < 1)
            return fail(QStringLiteral("--first-label needs a whole number from 1."));
    }

    // Which setting belongs to which command.
    struct Belongs
    {
        const QCommandLineOption *option;
        QList<HeadlessCommand> commands;
    };
    const Belongs belongs[] = {
        {&group,
         {HeadlessCommand::Export, HeadlessCommand::Import, HeadlessCommand::PrintPdf, HeadlessCommand::Link,
          HeadlessCommand::Sync, HeadlessCommand::Unlink}},
        {&allGroups,
         {HeadlessCommand::Export, HeadlessCommand::Import, HeadlessCommand::PrintPdf, HeadlessCommand::Sync}},
        {&user, {HeadlessCommand::Link}},
        {&passwordStdin, {HeadlessCommand::Link, HeadlessCommand::Sync}},
        {&addressBook, {HeadlessCommand::Link}},
        {&trustCertificate, {HeadlessCommand::Link}},
        {&confirmDeletions, {HeadlessCommand::Link, HeadlessCommand::Sync}},
        {&format, {HeadlessCommand::Export}},
        {&separator, {HeadlessCommand::Export}},
        {&columns, {HeadlessCommand::Import}},
        {&labels, {HeadlessCommand::PrintPdf}},
        {&firstLabel, {HeadlessCommand::PrintPdf}},
    };
    for (const Belongs &rule : belongs) {
        if (parser.isSet(*rule.option) && !rule.commands.contains(options.command)) {
            QStringList names;
            for (HeadlessCommand command : rule.commands)
                names.append(headlessName(command));
            return fail(QStringLiteral("--%1 goes only with %2.")
                            .arg(rule.option->names().constFirst(), names.join(QStringLiteral(" or "))));
        }
    }
    if (options.allGroups && parser.isSet(group))
        return fail(QStringLiteral("--group and --all-groups cannot be given together."));

    if (options.command != HeadlessCommand::None)
        options.action = CommandLineOptions::Action::Headless;
    return options;
}

} // namespace karteko
