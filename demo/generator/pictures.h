// Every picture of the demo game, drawn, encoded and written below the output folder.
#ifndef TAMIRU_DEMO_GENERATOR_PICTURES_H_
#define TAMIRU_DEMO_GENERATOR_PICTURES_H_

#include "demo/generator/asset_writer.h"
#include "demo/generator/lettering.h"

namespace tamiru::demo {

void WritePictures(AssetWriter& writer, Lettering& lettering);

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_PICTURES_H_
