# The small A6 passport label (51): owner, model and today's date. Places in twips.
Page rptPassportBlankA6 Width=11910 Height=8385 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Arial" FontSize=14.25
Label lbReport(0) Left=3105 Top=1665 Width=5205 Height=1125 Caption="ООО Организация" Alignment=2
Label lbReport(1) Left=3105 Top=2745 Width=5205 Height=900 Caption="HP C4096A" Alignment=2
Label lbReport(2) Left=3105 Top=3600 Width=5205 Height=405 Caption="01.01.2006" Alignment=2
