#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Fiscoro"));
    frame.resize(759, 560);
    frame.show();
    return app.exec();
}
