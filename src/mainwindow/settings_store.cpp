/*
 * Reads and writes each text through a QSettings object opened for that one call; the class itself
 * keeps no state.
 */
#include "mainwindow/settings_store.h"

#include <QSettings>
#include <QStringList>

namespace karteko {
namespace {

QSettings programSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Karteko"), QStringLiteral("Karteko"));
}

} // namespace

QString SettingsStore::readText(const QString &section, const QString &key, const QString &fallback) const
{
    const QSettings settings = programSettings();
    const QString path = section + u'/' + key;
    if (!settings.contains(path))
        return fallback;
    const QVariant value = settings.value(path);
    // QSettings reads an unquoted comma in an INI-style file as a separator: a,b arrives as two
    // items and is returned as "a, b".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void SettingsStore::writeText(const QString &section, const QString &key, const QString &value)
{
    QSettings settings = programSettings();
    settings.setValue(section + u'/' + key, value);
}

} // namespace karteko
