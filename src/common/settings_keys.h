// Every place in the settings file that the program reads or writes. The
// texts are the file's own: a changed one loses what the users have kept.
#pragma once

#include <QString>

#include <utility>

namespace karteko {

// One value of the settings file: its section, its key and what reading it
// gives when nothing is stored.
struct SettingsKey
{
    SettingsKey(QString section, QString key, QString fallback = {})
        : section(std::move(section)), key(std::move(key)), fallback(std::move(fallback))
    {
    }
    QString section;
    QString key;
    QString fallback;
};

// Where the main window stood (twips) and the language it spoke.
inline const SettingsKey WindowLeftKey{QStringLiteral("WinPos"), QStringLiteral("Left")};
inline const SettingsKey WindowTopKey{QStringLiteral("WinPos"), QStringLiteral("Top")};
inline const SettingsKey LanguageKey{QStringLiteral("Language"), QStringLiteral("Lang"), QStringLiteral("E")};

// The layout of the print dialog, and the sender lines 0 to 5.
inline const SettingsKey PrintModeKey{QStringLiteral("Printmode"), QStringLiteral("prnmode")};
inline SettingsKey senderLineKey(int index)
{
    return {QStringLiteral("Receive address"), QStringLiteral("Line %1").arg(index)};
}

// The user's own label grid (numbers, millimetres).
inline const QString LabelGridSection = QStringLiteral("Label grid");
inline const SettingsKey LabelColumnsKey{LabelGridSection, QStringLiteral("Columns")};
inline const SettingsKey LabelRowsKey{LabelGridSection, QStringLiteral("Rows")};
inline const SettingsKey LabelWidthKey{LabelGridSection, QStringLiteral("Label width")};
inline const SettingsKey LabelHeightKey{LabelGridSection, QStringLiteral("Label height")};
inline const SettingsKey LabelPitchXKey{LabelGridSection, QStringLiteral("Horizontal pitch")};
inline const SettingsKey LabelPitchYKey{LabelGridSection, QStringLiteral("Vertical pitch")};
inline const SettingsKey LabelTopKey{LabelGridSection, QStringLiteral("Top margin")};
inline const SettingsKey LabelLeftKey{LabelGridSection, QStringLiteral("Left margin")};

// What the export dialog wrote last: which entries, in which format.
inline const SettingsKey ExportScopeKey{QStringLiteral("Export"), QStringLiteral("What")};
inline const SettingsKey ExportFormatKey{QStringLiteral("Export"), QStringLiteral("Format")};

// The column map the user chose for an import file's header, by the header's
// own key.
inline SettingsKey importColumnsKey(const QString &headerKey)
{
    return {QStringLiteral("Import columns"), headerKey};
}

} // namespace karteko
