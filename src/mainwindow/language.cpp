/*
 * Translates between one-letter language codes and Language values, and installs the translators
 * for a chosen language. TranslationSwitcher owns the translators it installs and takes them out
 * of the application before freeing them, both on a switch and on destruction.
 */
#include "mainwindow/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace karteko {

Language languageOf(const QString &code)
{
    if (code == u"E")
        return Language::English;
    if (code == u"H")
        return Language::Hungarian;
    if (code == u"S")
        return Language::Slovak;
    // A blank or unknown code counts as no choice.
    return Language::None;
}

QString codeOf(Language language)
{
    switch (language) {
    case Language::English: return QStringLiteral("E");
    case Language::Hungarian: return QStringLiteral("H");
    case Language::Slovak: return QStringLiteral("S");
    case Language::None: break;
    }
    return QStringLiteral(" ");
}

QString languageCodeFromStored(const QString &stored)
{
    // An empty text becomes a blank, which languageOf reads as None; a longer one such as "Hx" is
    // cut to "H".
    return stored.isEmpty() ? QStringLiteral(" ") : stored.left(1);
}

TranslationSwitcher::TranslationSwitcher() = default;

TranslationSwitcher::~TranslationSwitcher() { removeAll(); }

void TranslationSwitcher::removeAll()
{
    for (const auto &translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    m_installed.clear();
}

void TranslationSwitcher::switchTo(Language language)
{
    // None leaves the translators now installed in place.
    if (language == Language::None)
        return;
    removeAll();
    if (language == Language::English)
        return;
    const QString suffix = language == Language::Hungarian ? QStringLiteral("hu") : QStringLiteral("sk");

    auto install = [this](const QString &file) {
        auto translator = std::make_unique<QTranslator>();
        // A translator that fails to load or install is deleted on return, so m_installed holds
        // working ones only.
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            m_installed.push_back(std::move(translator));
    };
    const QDir embedded(QStringLiteral(":/i18n"));
    for (const QString &name : embedded.entryList({QStringLiteral("*_") + suffix + QStringLiteral(".qm")}))
        install(embedded.filePath(name));
    const QString qtFile = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                               .filePath(QStringLiteral("qtbase_") + suffix + QStringLiteral(".qm"));
    if (QFile::exists(qtFile))
        install(qtFile);
}

} // namespace karteko
