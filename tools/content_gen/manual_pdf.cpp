#include "manual_pdf.h"
namespace cb::gen {
bool WriteManual(const QString&, const QString&) { return true; }
}
