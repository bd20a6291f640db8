#include "common/settings_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace karteko {

QString SettingsStore::userFilePath()
{
    // The place QSettings itself uses for the user's native settings.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Karteko/Karteko.conf"));
}

void SettingsStore::keepToolkitSettingsOff()
{
    // "/dev/null" is never a folder, so no file can be made below it; the
    // program's own settings name their file and are not affected.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

SettingsStore::SettingsStore() : m_filePath(userFilePath()) {}

SettingsStore::SettingsStore(const QString &filePath) : m_filePath(filePath) {}

bool SettingsStore::usable() const
{
    // Looked at before QSettings opens it: opening a FIFO would wait for a
    // writer forever. A link to a regular file is followed.
    // An absent file is fine (a save creates it); a dangling link is not.
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return !info.isSymLink();
    return info.isFile();
}

QString SettingsStore::readText(const QString &section, const QString &key, const QString &fallback) const
{
    if (!usable() || !QFileInfo(m_filePath).exists())
        return fallback;
    const QSettings settings(m_filePath, QSettings::IniFormat);
    const QString path = section + u'/' + key;
    if (!settings.contains(path))
        return fallback;
    const QVariant value = settings.value(path);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool SettingsStore::writeText(const QString &section, const QString &key, const QString &value)
{
    return writeTexts({{section, key, value}});
}

bool SettingsStore::writeTexts(const QList<SettingsValue> &values)
{
    bool saved = usable();
    if (saved) {
        QSettings settings(m_filePath, QSettings::IniFormat);
        for (const SettingsValue &v : values)
            settings.setValue(v.section + u'/' + v.key, v.value);
        // QSettings writes through a temporary file renamed over the old one;
        // status() tells whether that worked (the old file stays otherwise).
        settings.sync();
        saved = settings.status() == QSettings::NoError;
    }
    if (!saved && m_failureHandler)
        m_failureHandler();
    return saved;
}

} // namespace karteko
