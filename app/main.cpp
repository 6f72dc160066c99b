#include "workbench/MainForm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kindra::TMainForm MainForm;
    MainForm.show();
    return application.exec();
}
