#include "screens.h"

#include "durable.h"
#include "guide_screens.h"
#include "infosheet_screens.h"
#include "linkdoc.h"
#include "shell_screens.h"

#include <QApplication>
#include <QStyleFactory>

#include <array>

namespace app {

std::span<const forms::ScreenDesc* const> screenRegistry()
{
    static const std::array<const forms::ScreenDesc*, 15> kScreens = {
        &screens::Form1,    &screens::Form2,       &screens::Form3, &screens::Form5,
        &screens::Form6,    &screens::ProgInfo,    &screens::WWWpromo, &screens::SoftPromote,
        &screens::email,    &screens::forms,       &screens::upload, &screens::regit,
        &screens::reginfo,  &screens::AddMe,       &screens::Menu,
    };
    return kScreens;
}

void prepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tolvex"));
    QCoreApplication::setOrganizationName(QStringLiteral("Zandri Software"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    // One look on every desktop, whatever theme the desktop has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    guide::installLinkDocuments();
    // A closed pipe and a file-size limit come back as errors of the save;
    // an end by signal takes the temporary file of a save with it.
    forms::installSignalHandling();
}

}  // namespace app
