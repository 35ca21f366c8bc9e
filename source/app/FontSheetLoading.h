#pragma once
// Glyph sheets for the game's fonts. The framework's fonts ask a
// process-wide loader for their layer sheets and find nothing by default;
// the game installs one over the application's image loading for as long as
// it runs. A sheet registered for the path (an atlas sub-image) is used as it
// is and stays its owner's; any other is loaded and shared by the layers.

namespace Nuzo {

class NuzoAppBase;

void InstallFontSheetLoader();
void RemoveFontSheetLoader();

} // namespace Nuzo
