#include "screens.h"

#include "durable.h"
#include "guide_screens.h"
#include "infosheet_screens.h"
#include "shell_screens.h"
#include "version.h"

#include <QApplication>
#include <QStyleFactory>

#include <array>

namespace app {

std::span<const forms::ScreenDesc* const> screenRegistry()
{
    static const std::array<const forms::ScreenDesc*, 15> kScreens = {
        &shell::Form1Screen,    &shell::Form2Screen,       &shell::Form3Screen, &guide::Form5Screen,
        &guide::Form6Screen,    &infosheet::ProgInfoScreen,    &guide::WWWpromoScreen, &guide::SoftPromoteScreen,
        &guide::emailScreen,    &guide::formsScreen,       &guide::uploadScreen, &guide::regitScreen,
        &shell::reginfoScreen,  &guide::AddMeScreen,       &shell::MenuScreen,
    };
    return kScreens;
}

void prepareApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kProductName));
    QCoreApplication::setOrganizationName(QString::fromLatin1(kMaker));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    // One look on every desktop, whatever theme the desktop has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // A closed pipe and a file-size limit come back as errors of the save;
    // an end by signal takes the temporary file of a save with it.
    forms::installSignalHandling();
}

}  // namespace app
