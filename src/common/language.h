// The interface language: the one-character LanguageCode and the translators
// that carry it into every window.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace karteko {

enum class Language { English, Hungarian, Slovak, None };

// "E", "H" and "S", compared exactly; anything else selects no language.
Language languageOf(const QString &code);

// The code as restored from the settings: the first character of the stored
// text; an empty text becomes a single blank (which selects no language).
QString languageCodeFromStored(const QString &stored);

// Installs the program's translations for a language, and Qt's own where the
// system has them (so standard buttons follow the choice). English is the
// language of the source texts: it removes them. None leaves things as they are.
class TranslationSwitcher
{
public:
    TranslationSwitcher();
    ~TranslationSwitcher();
    TranslationSwitcher(const TranslationSwitcher &) = delete;
    TranslationSwitcher &operator=(const TranslationSwitcher &) = delete;

    void switchTo(Language language);

private:
    void removeAll();
    std::vector<std::unique_ptr<QTranslator>> m_installed;
};

} // namespace karteko
