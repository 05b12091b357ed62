/*
 * Shows the example form and runs Qt's event loop until the program quits.
 */
#include "designerform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DesignerForm form;
    form.show();
    return app.exec();
}
