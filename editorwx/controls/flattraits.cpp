/*
 * Supplies the FlatRenderer as the application's renderer.
 */
#include "controls/flattraits.h"

#include "controls/flatrenderer.h"

wxRendererNative* FlatTraits::CreateRenderer()
{
    return new FlatRenderer;
}
