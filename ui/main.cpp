// DesktopVarnok: the body-fat calculator program.
#include "ui/calculator_app.h"

int main(int argc, char** argv) {
  varnok::CalculatorApp app(argc, argv);
  return app.InitInstance();
}
