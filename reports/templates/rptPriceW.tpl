# The cartridge price list (report 32): the approval block (the centre's own text, edited
# on the preview), the title line, the table whose designed first row is the column
# header, group lines of types and manufacturers, and the compiler's line at the end.
Page rptPriceW Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader Left=330 Top=16 Width=245 Height=60 Caption="Утверждаю" FontSize=9
TextBox txHeader Left=330 Top=16 Width=245 Height=60 Text="" Visible=False
Label lbReport(3) Left=20 Top=80 Width=555 Height=30 Caption="Прейскурант отпускных цен на заправку и рециклинг картриджей периферийных устройств № " FontSize=11 FontBold=True Alignment=2
Label lbData1(0) Left=20 Top=114 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=114 Width=168 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=216.6 Top=114 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData4(0) Left=275.9 Top=114 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData5(0) Left=335.2 Top=114 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=394.5 Top=114 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=453.8 Top=114 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData8(0) Left=513.1 Top=114 Width=61.9 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbGroup1(0) Left=20 Top=143.3 Width=555 Height=15 Caption="" FontSize=9 FontBold=True Alignment=2 BorderStyle=1 BackStyle=1 BackColor=&HCFFEC7&
Label lbReport(4) Left=20 Top=700 Width=555 Height=15 Caption="Прайс составил" FontSize=10 Visible=False
Frame fmFooter Left=20 Top=790 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
