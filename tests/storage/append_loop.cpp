// Adds entries to the built-in group one at a time, as the program does:
// the group as read, one entry more, saved over what was read; a save that
// finds the file changed reads it again and tries again. Used to run two
// savers on one folder at the same time.
#include "storage/disk.h"
#include "storage/file_names.h"
#include "storage/group_file.h"
#include "support/storage_support.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    karteko::Disk disk;
    int retries = 0;
    for (int i = 0; i < count; ++i) {
        for (;;) {
            karteko::GroupRead group = karteko::loadGroupFile(disk, karteko::BuiltInGroupFileName);
            karteko::AddressRecord entry;
            entry.lines[0] = QStringLiteral("%1 %2").arg(tag).arg(i, 4, 10, QLatin1Char('0'));
            group.records.append(entry);
            const karteko::SaveOutcome saved =
                karteko::saveGroupFileOver(disk, karteko::BuiltInGroupFileName, group.records, group.stamp);
            if (saved == karteko::SaveOutcome::Saved)
                break;
            if (saved == karteko::SaveOutcome::CannotWrite)
                return 1;
            ++retries;
        }
    }
    std::printf("%d\n", retries);
    return 0;
}
