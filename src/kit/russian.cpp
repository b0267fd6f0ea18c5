/*
 * Makes C the default locale, whose decimal separator is a point, even when the translation fails
 * to load; the translator belongs to the application.
 */
#include "kit/russian.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kit {

bool installRussian(QApplication& app)
{
    QLocale::setDefault(QLocale::c());
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

} // namespace kit
