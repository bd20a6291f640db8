// A disk whose saves and removals fail on request, as they would for a file
// that cannot be written, a full disk or a failed rename.
#pragma once

#include "storage/disk.h"

#include <QSaveFile>

namespace karteko::test {

class FailingDisk : public Disk
{
public:
    enum class Fault {
        None,
        RefusesTarget,     // fails before anything is touched
        FailsAfterWriting, // the new content went whole into the temporary file, then the save failed
    };
    Fault saveFault = Fault::None;
    bool failRemove = false;
    bool wroteTemporary = false; // set by a FailsAfterWriting save that got that far

    bool save(const QString &name, const QByteArray &bytes) override
    {
        switch (saveFault) {
        case Fault::None:
            return Disk::save(name, bytes);
        case Fault::RefusesTarget:
            return false;
        case Fault::FailsAfterWriting: {
            QSaveFile file(name);
            file.setDirectWriteFallback(false);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            wroteTemporary = file.write(bytes) == bytes.size() && file.flush();
            file.cancelWriting();
            return false;
        }
        }
        return false;
    }

    bool remove(const QString &name) override { return !failRemove && Disk::remove(name); }
};

} // namespace karteko::test
