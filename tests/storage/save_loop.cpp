// Saves one of two versions of a large group again and again, until killed.
// Used by the interrupted-save test.
#include "storage/disk.h"
#include "storage/group_file.h"
#include "support/large_group.h"
#include "support/storage_support.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    karteko::Disk disk;
    const QList<karteko::AddressRecord> versions[2] = {karteko::test::largeGroup(0), karteko::test::largeGroup(1)};
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned i = 1;; ++i)
        if (!karteko::saveGroupFile(disk, QStringLiteral("addr0000.dat"), versions[i % 2]))
            return 1;
}
