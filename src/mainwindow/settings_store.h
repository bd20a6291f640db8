// The per-user settings: texts addressed by section and key, always under the
// application name "Karteko".
#pragma once

#include <QString>

namespace karteko {

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `fallback` when the key is absent. A hand-written
    // value that the settings file reads back as a list is joined again.
    virtual QString readText(const QString &section, const QString &key, const QString &fallback = {}) const;
    virtual void writeText(const QString &section, const QString &key, const QString &value);
};

} // namespace karteko
