#pragma once

// Qt's own texts in Indonesian: the standard buttons ("Ya", "Tidak", "OK", "Batal" ...), the
// file dialog's labels, tooltips and questions, and the edit menu of text fields. Qt ships
// no Indonesian translation here. Installed once, by the first window made.
namespace QtTexts {

void install();

}
