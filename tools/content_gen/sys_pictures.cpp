#include "sys_pictures.h"
namespace cb::gen {
bool WriteSystemPictures(const QString&) { return true; }
}
