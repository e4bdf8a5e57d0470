#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

void AfxMessageBox(const std::string& text)
{
    QMessageBox box(QMessageBox::Warning, "Vellum", QString::fromLocal8Bit(text.c_str()),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
