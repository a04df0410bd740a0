// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

/* The FreeType modules the browser build registers: the game's fonts are
   hinted TrueType, hinted by their own instructions and rendered in grey by
   the "smooth" rasteriser, as on the desktop. (The auto-hinter, which
   FreeType uses only for a font without instructions, is left out.) */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
