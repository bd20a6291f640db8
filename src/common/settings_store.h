// The per-user settings: texts addressed by section and key, always under the
// application name "Karteko", in $XDG_CONFIG_HOME/Karteko/Karteko.conf.
#pragma once

#include "common/settings_keys.h"

#include <QList>
#include <QString>

#include <functional>

namespace karteko {

struct SettingsValue
{
    QString section;
    QString key;
    QString value;
};

// The value for one of the program's own keys.
inline SettingsValue settingsValue(const SettingsKey &place, const QString &value)
{
    return {place.section, place.key, value};
}

class SettingsStore
{
public:
    // The user's settings file.
    SettingsStore();
    // A settings file of the caller's choosing.
    explicit SettingsStore(const QString &filePath);

    QString filePath() const { return m_filePath; }

    // False when the settings path is there but is no regular file (a folder,
    // a FIFO, a device): such a path is never opened, read or written, so it
    // cannot hang the start-up or be overwritten.
    bool usable() const;

    // The stored text, or `fallback` when the key is absent (or the file
    // unusable). A hand-written value that the settings file reads back as a
    // list is joined again.
    QString readText(const QString &section, const QString &key, const QString &fallback = {}) const;

    // Writes and saves at once; true when the settings file on disk now holds
    // the values. A failed save keeps the file as it was and is also told to
    // the failure handler.
    bool writeText(const QString &section, const QString &key, const QString &value);
    bool writeTexts(const QList<SettingsValue> &values);

    // The same for one of the program's own keys.
    QString read(const SettingsKey &place) const { return readText(place.section, place.key, place.fallback); }
    QString read(const SettingsKey &place, const QString &fallback) const
    {
        return readText(place.section, place.key, fallback);
    }
    bool write(const SettingsKey &place, const QString &value) { return writeText(place.section, place.key, value); }

    // Called after every save that failed (for the window to tell the user).
    using FailureHandler = std::function<void()>;
    void setFailureHandler(FailureHandler handler) { m_failureHandler = std::move(handler); }

    // Where the user's settings file lies: $XDG_CONFIG_HOME (or ~/.config)
    // + "/Karteko/Karteko.conf".
    static QString userFilePath();

    // Qt's own dialogs keep their state (the file dialog's last folder and
    // history) in a settings file of the toolkit beside the program's. The
    // program writes no file the user did not ask for: that file is sent
    // where it cannot be created. Call once, before any dialog opens.
    static void keepToolkitSettingsOff();

private:
    QString m_filePath;
    FailureHandler m_failureHandler;
};

} // namespace karteko
