/*
 * Turns a DatabaseCheck result into message boxes. describe picks one sentence per problem, and
 * ask shows it with a choice of buttons. The two tell functions report a failed creation or a
 * failed move afterwards. Each box is modal and returns only once the user closes it.
 */
#include "databaseproblembox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

QString DatabaseProblemBox::describe(const QString &fileName, const DatabaseCheck::Result &result)
{
    const QString file = QDir::toNativeSeparators(fileName);
    // Only the read-only folder message uses this, since there the folder is what must change.
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    switch (result.problem) {
    case DatabaseCheck::NotAFile:
        return tr("The database %1 is not a file.").arg(file);
    case DatabaseCheck::OtherOwner:
        return tr("The database file %1 belongs to another user (%2).").arg(file, result.detail);
    case DatabaseCheck::Unreadable:
        return tr("The database file %1 cannot be read: its permissions forbid it.").arg(file);
    case DatabaseCheck::Empty:
        return tr("The database file %1 is empty: an earlier start was stopped while creating it.").arg(file);
    case DatabaseCheck::NotADatabase:
        return tr("The file %1 is not a database.").arg(file);
    case DatabaseCheck::Damaged:
        return tr("The database file %1 is damaged (%2).").arg(file, result.detail);
    case DatabaseCheck::MissingTables:
        return tr("The database file %1 lacks tables the program needs: %2.").arg(file, result.detail);
    case DatabaseCheck::ReadOnlyFile:
        return tr("The database file %1 cannot be written: it is read-only.").arg(file);
    case DatabaseCheck::ReadOnlyFolder:
        return tr("The folder %1 cannot be written, so the database in it cannot be used.").arg(folder);
    case DatabaseCheck::DiskFull:
        return tr("The disk that holds the database file %1 is full.").arg(file);
    case DatabaseCheck::WriteFailed:
        return tr("The database file %1 cannot be written (%2); the disk may be full.").arg(file, result.detail);
    // CannotOpen, NoProblem and any value not listed here all fall through to the generic sentence
    // after the switch, which includes the detail.
    case DatabaseCheck::CannotOpen:
    case DatabaseCheck::NoProblem:
        break;
    }
    return tr("The database file %1 cannot be opened (%2).").arg(file, result.detail);
}

DatabaseProblemBox::Answer DatabaseProblemBox::ask(const QString &fileName, const DatabaseCheck::Result &result)
{
    QMessageBox box(QMessageBox::Critical, tr("Gigbell"), describe(fileName, result));
    box.setObjectName(QStringLiteral("databaseProblemBox"));
    QPushButton *moveAside = nullptr;
    // Without this button, only Quit can come back from the box.
    if (DatabaseCheck::canMoveAside(result.problem)) {
        box.setInformativeText(tr("Move it aside to start anew: the file stays in its folder under a name "
                                  "with today's date, and you enter your account again."));
        moveAside = box.addButton(tr("Move it aside and start anew"), QMessageBox::AcceptRole);
        moveAside->setObjectName(QStringLiteral("btnMoveAside"));
    } else {
        box.setInformativeText(tr("Free some space or make the folder writable, then start Gigbell again."));
    }
    // Quit is the default, so Enter does not move the file by accident.
    QPushButton *quit = box.addButton(tr("Quit"), QMessageBox::RejectRole);
    quit->setObjectName(QStringLiteral("btnQuit"));
    box.setDefaultButton(quit);
    box.exec();
    // Closing the box with Escape or the window's close button leaves moveAside unclicked, so the
    // answer is Quit; a null moveAside also yields Quit.
    return moveAside && box.clickedButton() == moveAside ? MoveAside : Quit;
}

void DatabaseProblemBox::tellCreationFailure(const QString &fileName, const QString &reason)
{
    // The title and main text use QApplication's translation context, while the informative line
    // uses this class's own.
    QMessageBox box(QMessageBox::Critical, QApplication::tr("Error"), QApplication::tr("Can`t load user settings"),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("databaseProblemBox"));
    box.setInformativeText(tr("The database %1 could not be created: %2")
                               .arg(QDir::toNativeSeparators(fileName), reason));
    box.exec();
}

void DatabaseProblemBox::tellMoveFailure(const QString &fileName)
{
    QMessageBox box(QMessageBox::Critical, tr("Gigbell"),
                    tr("The database file %1 could not be moved aside; nothing was changed.")
                        .arg(QDir::toNativeSeparators(fileName)),
                    QMessageBox::Ok);
    // The same object name as the other boxes, so it can be found by that name.
    box.setObjectName(QStringLiteral("databaseProblemBox"));
    box.exec();
}
