/* The FreeType modules the browser build registers: the game's fonts are
   TrueType, rendered in grey by the "smooth" rasteriser, hinted by their own
   instructions or, for a font without them, by the auto-hinter, as on the
   desktop. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
