/*
 * Converts between the settings store and PrintSettings. Loading fills the whole structure, while
 * saving writes one value at a time under the key that loading reads.
 */
#include "printing/print_settings.h"

#include "common/settings_store.h"
#include "storage/shown_text.h"

#include <QRegularExpression>

namespace karteko {

std::uint8_t printModeFromStored(const QString &stored)
{
    const QString text = stored.trimmed();
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    // The sign is let through on purpose of the range check: "-1" reaches it and becomes NoLayout,
    // while "2.5" stops here as 0. Digits too long for toLongLong clear `fits` and also give
    // NoLayout.
    if (!wholeNumber.match(text).hasMatch())
        return 0;
    bool fits = false;
    const qlonglong number = text.toLongLong(&fits);
    if (!fits || number < 0 || number > 255)
        return NoLayout;
    return std::uint8_t(number);
}

PrintSettings loadPrintSettings(const SettingsStore &store, const AddressRecord *selected)
{
    PrintSettings print;
    bool allFilled = true;
    for (int i = 0; i < AddresseeLineCount; ++i) {
        if (i < SenderLineCount)
            print.senderLines[size_t(i)] = store.read(senderLineKey(i));
        // As the panel shows it: a line longer than any envelope is cut.
        print.addresseeLines[size_t(i)] = selected ? shownText(selected->lines[size_t(i)]) : QString();
        allFilled = allFilled && !print.addresseeLines[size_t(i)].isEmpty();
        print.addresseePrint[size_t(i)] = allFilled;
    }
    print.printMode = printModeFromStored(store.read(PrintModeKey, QStringLiteral("0")));
    return print;
}

void savePrintMode(SettingsStore &store, std::uint8_t printMode)
{
    store.write(PrintModeKey, QString::number(printMode));
}

void saveSenderLine(SettingsStore &store, int index, const QString &line)
{
    store.write(senderLineKey(index), line);
}

} // namespace karteko
