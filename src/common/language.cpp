/*
 * Maps a stored one-letter code to a Language and swaps the application's translators to match.
 * languageCodeFromStored cuts stored text to the single character that languageOf compares, and
 * switchTo acts on a Language. TranslationSwitcher owns the installed translators in m_installed,
 * so a switch first removes the old set and then loads the new one.
 */
#include "common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace karteko {
namespace {

// The standard buttons' texts the program's boxes and dialogs show. The
// program carries their translations itself, for a system whose Qt has none
// for a language (Debian's Slovak one lacks "&Yes" and "&No").
[[maybe_unused]] const char *const StandardButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Open"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Apply"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Abort"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Retry"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Discard"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Reset"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Restore Defaults"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Yes to &All"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "N&o to All"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Save All"),
};

} // namespace

// The whole string must match, in capitals: "H" gives Hungarian, while "h", "HU" and a blank give
// None.
Language languageOf(const QString &code)
{
    if (code == u"E")
        return Language::English;
    if (code == u"H")
        return Language::Hungarian;
    if (code == u"S")
        return Language::Slovak;
    return Language::None;
}

// "Slovak" becomes "S"; empty text becomes one blank, so the result always has one character.
QString languageCodeFromStored(const QString &stored)
{
    return stored.isEmpty() ? QStringLiteral(" ") : stored.left(1);
}

TranslationSwitcher::TranslationSwitcher() = default;

TranslationSwitcher::~TranslationSwitcher()
{
    removeAll();
}

void TranslationSwitcher::removeAll()
{
    // The application holds plain pointers to the translators, so they are taken out before
    // clear() destroys them.
    for (const auto &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();
}

void TranslationSwitcher::switchTo(Language language)
{
    // None keeps the present translation, whereas English removes it and shows the source texts.
    if (language == Language::None)
        return;
    removeAll();
    if (language == Language::English)
        return;
    const QString suffix = language == Language::Hungarian ? QStringLiteral("hu") : QStringLiteral("sk");

    // A translator that fails to load or install is destroyed here and never enters m_installed.
    auto install = [this](const QString &file) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            m_installed.push_back(std::move(translator));
    };
    const QDir embedded(QStringLiteral(":/i18n"));
    for (const QString &name : embedded.entryList({QStringLiteral("*_") + suffix + QStringLiteral(".qm")}))
        install(embedded.filePath(name));
    const QString qtFile = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                               .filePath(QStringLiteral("qtbase_") + suffix + QStringLiteral(".qm"));
    // Qt asks the translator installed last first, so Qt's own texts win and the embedded ones
    // fill its gaps.
    if (QFile::exists(qtFile))
        install(qtFile);
}

} // namespace karteko
